/*
 * Reads a user's word list file. ReadOwnWordList loads at most one byte past the size cap and
 * passes the bytes to ParseOwnWordList. That function rejects binary data, decodes the text and
 * checks each trimmed line with OwnEntryProblem. It keeps the first copy of each valid entry up to
 * the entry cap and records every other line with its reason. OwnListFilePart, OwnListTag and
 * OwnListInfo derive the file part, history tag and captions that let a list stand where a
 * built-in set would.
 */
#include "practice/OwnWordList.h"

#include "platform/CodePage.h"
#include "storage/RecordFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only ASCII letters, digits and the four marks pass; any other character is refused, including
// letters outside ASCII.
bool Allowed(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'\'' ||
           c == u'-' || c == u'.' || c == u'_';
}

// A UTF-8 byte-order mark settles the encoding. Without one, the bytes go to FromAnsi only when
// strict UTF-8 decoding reports an error.
QString Decode(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromAnsi(bytes);
}

} // namespace

QString OwnListFolderName() {
    return u"自分の単語"_s;
}

QString OwnEntryProblem(const QString& entry) {
    if (entry.size() > MaxOwnEntryLength)
        return u"%1文字を超えています。"_s.arg(MaxOwnEntryLength);
    for (const QChar c : entry) {
        // Blanks are tested before Allowed so that they get their own message, which points to
        // "_".
        if (c == u' ' || c == u'\t' || c == u'\u3000')
            return u"空白があります（2語以上は _ でつなぎます）。"_s;
        if (!Allowed(c))
            return u"使えない文字「%1」があります。"_s.arg(c);
    }
    // Catches "_a", "a_" and "a__b"; "a_b_c" passes.
    if (entry.startsWith(u'_') || entry.endsWith(u'_') || entry.contains(u"__"_s))
        return u"_ は語と語の間に1つだけ置けます。"_s;
    return {};
}

OwnWordList ParseOwnWordList(const QString& name, const QByteArray& bytes) {
    OwnWordList list;
    list.Name = name;
    // A NUL byte marks the data as binary, and no line is parsed.
    if (bytes.contains('\0')) {
        list.Problem = u"テキストファイルではありません。"_s;
        return list;
    }
    const QString text = Decode(bytes);
    // Only the first MaxListedLeftOut rejected lines are kept with their text; later ones only
    // raise MoreLeftOut.
    const auto leaveOut = [&list](int line, const QString& entry, const QString& reason) {
        if (list.LeftOut.size() < MaxListedLeftOut)
            list.LeftOut.append(LeftOutLine{line, entry, reason});
        else
            ++list.MoreLeftOut;
    };
    QHash<QString, int> seen; // entry -> its line
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        // Blanks around an entry (and the CR of CR LF) are not part of it.
        const QString entry = line.trimmed().toString();
        if (entry.isEmpty())
            continue;
        // The order of the checks decides the reason. A broken entry is reported for its rule even
        // when it repeats. A repeat of a kept entry names the line of its first copy, even after
        // the cap is reached.
        if (const QString problem = OwnEntryProblem(entry); !problem.isEmpty()) {
            leaveOut(lineNumber, entry, problem);
        } else if (const auto first = seen.constFind(entry); first != seen.cend()) {
            leaveOut(lineNumber, entry, u"%1行目と同じです。"_s.arg(*first));
        } else if (list.Entries.size() >= MaxOwnListEntries) {
            leaveOut(lineNumber, entry, u"%1語を超えています。"_s.arg(MaxOwnListEntries));
        } else {
            seen.insert(entry, lineNumber);
            list.Entries.append(entry);
        }
    }
    // The entries stay filled even when the list is refused, so the caller can still show what was
    // read.
    if (list.Entries.size() < MinOwnListEntries)
        list.Problem = u"使える単語が%1語です。少なくとも%2語必要です。"_s.arg(list.Entries.size())
                           .arg(MinOwnListEntries);
    return list;
}

OwnWordList ReadOwnWordList(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    QByteArray bytes;
    QString error;
    // One byte more than allowed tells a file that is too large without reading all of it.
    if (!ReadExistingFile(path, &bytes, &error, MaxOwnListBytes + 1)) {
        OwnWordList list;
        list.Name = name;
        list.Problem = error;
        return list;
    }
    // A file of exactly MaxOwnListBytes is accepted.
    if (bytes.size() > MaxOwnListBytes) {
        OwnWordList list;
        list.Name = name;
        list.Problem = u"ファイルが大きすぎます（1 MB まで）。"_s;
        return list;
    }
    return ParseOwnWordList(name, bytes);
}

QString OwnListFilePart(const QString& name) {
    // The first 8 of the 20 SHA-1 bytes give the 16 hex digits.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    return u"U"_s + QString::fromLatin1(hash.left(8).toHex());
}

QString OwnListTag(int number) {
    // Numbers below 1 become 1 and numbers above 1295 become 1295, so the tag always has two
    // digits.
    const int n = std::clamp(number, 1, MaxOwnListNumber);
    const auto digit = [](int d) { return d < 10 ? QChar(u'０' + d) : QChar(u'Ａ' + (d - 10)); };
    // Example: 37 gives 37 / 36 = 1 and 37 % 36 = 1, so " 自分１１". 1295 gives 35 and 35, each 'Ａ' +
    // 25, so " 自分ＺＺ".
    return u" 自分"_s + digit(n / 36) + digit(n % 36);
}

WordSetInfo OwnListInfo(const QString& name, int number, quint32 colour) {
    WordSetInfo info;
    info.Name = name;
    info.MenuText = name;
    info.Suffix = OwnListFilePart(name);
    info.Label = u"< "_s + name + u" >"_s;
    info.Title = u"ピコラント英単語\u3000（"_s + name + u"）"_s;
    info.Top15Caption = name + u"トップ15(&T)"_s;
    info.Top99Caption = name + u"トップ99出力(&Q)"_s;
    info.Colour = colour;
    info.HistoryTag = OwnListTag(number);
    return info;
}
