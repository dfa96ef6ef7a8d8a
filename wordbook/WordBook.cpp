#include "wordbook/WordBook.h"

#include <QHash>

#include "platform/CodePage.h"
#include "practice/WordSet.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int MarkColumn = 16; // 1-based
constexpr int NoteColumn = 18;
constexpr qint64 CopyPiece = 64 * 1024;

// Where the book's lines end in its file.
struct BookScan {
    qint64 TailFrom = -1; // the first byte after the 1500th line's end; -1 when fewer lines
    qint64 Size = 0;
};

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Walks the file in pieces up to the end of its 1500th line, handing each line to `lines` when
// given, so that whatever follows is never read. False (with a message) when the file cannot be
// read or its lines run past MaxWordBookBytes.
bool ScanBook(const QString& path, QStringList* lines, BookScan* scan, QString* error) {
    QFile file;
    if (!OpenRecordFile(path, &file, error, false))
        return false;
    scan->Size = file.size();
    QByteArray line;
    int count = 0;
    qint64 pos = 0;
    bool afterCr = false; // a CR ended the last line; an LF right after it belongs to that end
    const auto endLine = [&] {
        if (lines)
            *lines << FromAnsi(line);
        line.clear();
        ++count;
    };
    QByteArray piece(CopyPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0) {
            *error = ReadFailureMessage(path, file.errorString());
            return false;
        }
        if (read == 0)
            break;
        for (qint64 i = 0; i < read; ++i, ++pos) {
            const char c = piece[i];
            if (afterCr) {
                afterCr = false;
                if (c == '\n')
                    continue;
            }
            if (count == WordBookLines) {
                scan->TailFrom = pos;
                return true;
            }
            if (c == '\r' || c == '\n') {
                endLine();
                afterCr = c == '\r';
            } else {
                line += c;
            }
        }
        if (pos > MaxWordBookBytes && count < WordBookLines) {
            *error = ReadFailureMessage(
                path,
                u"単語帳の%1行が %2 MB を超えています。"_s.arg(WordBookLines).arg(MaxWordBookBytes >> 20));
            if (lines)
                lines->clear();
            return false;
        }
    }
    if (!line.isEmpty())
        endLine();
    if (count == WordBookLines)
        scan->TailFrom = pos;
    return true;
}

bool KeepsTail(const BookScan& scan) {
    return scan.TailFrom >= 0 && scan.TailFrom < scan.Size && scan.Size <= MaxWordBookBytes;
}

QString Padded(const QString& text, int width) {
    return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

// One character of a search pattern against one character of the text.
bool MatchesFrom(QStringView text, QStringView pattern) {
    if (pattern.isEmpty())
        return text.isEmpty();
    const QChar p = pattern.front();
    if (p == u'*') {
        for (qsizetype skip = 0; skip <= text.size(); ++skip) {
            if (MatchesFrom(text.sliced(skip), pattern.sliced(1)))
                return true;
        }
        return false;
    }
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (p == u'?')
        return MatchesFrom(text.sliced(1), pattern.sliced(1));
    if (p == u'#')
        return c.isDigit() && MatchesFrom(text.sliced(1), pattern.sliced(1));
    if (p == u'[') {
        const qsizetype close = pattern.indexOf(u']', 1);
        if (close < 0) // an unclosed list is a plain "["
            return c == p && MatchesFrom(text.sliced(1), pattern.sliced(1));
        QStringView list = pattern.sliced(1, close - 1);
        const bool negate = list.startsWith(u'!');
        if (negate)
            list = list.sliced(1);
        bool found = false;
        for (qsizetype i = 0; i < list.size() && !found; ++i) {
            if (i + 2 < list.size() && list[i + 1] == u'-') {
                found = c >= list[i] && c <= list[i + 2];
                i += 2;
            } else {
                found = c == list[i];
            }
        }
        return found != negate && MatchesFrom(text.sliced(1), pattern.sliced(close + 1));
    }
    return c == p && MatchesFrom(text.sliced(1), pattern.sliced(1));
}

} // namespace

QString DisplayForm(int set, const QString& entry) {
    QString form = entry;
    form.replace(u'_', u' ');
    if (ValidWordSet(set) == 0 && (entry == u"March"_s || entry == u"May"_s))
        form += u'.';
    return form;
}

QStringList NewWordBook(int set) {
    const QStringList& words = WordList(ValidWordSet(set));
    QStringList lines;
    lines.reserve(words.size());
    for (const QString& word : words)
        lines << Padded(DisplayForm(set, word), WordColumns) + u"  :"_s;
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return lines;
}

QString WordBookFolderName() {
    return u"EW単語帳"_s;
}

QString WordBookFileName(int set) {
    return WordBookFolderName() + u"/Word"_s + WordSetInfoOf(ValidWordSet(set)).Suffix + u".txt"_s;
}

bool WriteWordBook(const QString& dataDir, int set, const QStringList& lines, QString* error) {
    QString text;
    for (const QString& line : lines) {
        QString flat = line;
        flat.remove(u'\r');
        flat.remove(u'\n');
        text += flat + u"\r\n"_s;
    }
    const QByteArray bytes = ToAnsi(text);
    const QString path = DataPath(dataDir, WordBookFileName(set));
    BookScan old;
    if (!PathMissing(path) && !ScanBook(path, nullptr, &old, error))
        return false;
    if (!KeepsTail(old))
        return ReplaceFile(path, bytes, error);
    return ReplaceFileWith(
        path,
        [&](const ContentWriter& write) {
            if (!write(bytes))
                return false;
            // The old file is replaced only after this: its tail is still there to copy.
            QFile from;
            if (!OpenRecordFile(path, &from, nullptr, false) || !from.seek(old.TailFrom))
                return false;
            QByteArray piece(CopyPiece, Qt::Uninitialized);
            for (qint64 left = old.Size - old.TailFrom; left > 0;) {
                const qint64 read = from.read(piece.data(), std::min(left, CopyPiece));
                if (read <= 0 || !write(QByteArrayView(piece.constData(), read)))
                    return false;
                left -= read;
            }
            return true;
        },
        error);
}

bool ReadWordBook(const QString& dataDir, int set, QStringList* lines, QString* error, WordBookTail* tail) {
    lines->clear();
    if (tail)
        *tail = WordBookTail{};
    const QString path = DataPath(dataDir, WordBookFileName(set));
    if (PathMissing(path)) {
        if (!QDir(dataDir).mkpath(WordBookFolderName())) {
            *error = u"フォルダを作成できませんでした。\n"_s + Shown(DataPath(dataDir, WordBookFolderName()));
            return false;
        }
        *lines = NewWordBook(set);
        return WriteWordBook(dataDir, set, *lines, error);
    }
    BookScan scan;
    if (!ScanBook(path, lines, &scan, error))
        return false;
    if (tail && scan.TailFrom >= 0)
        *tail = WordBookTail{scan.Size - scan.TailFrom, KeepsTail(scan) || scan.TailFrom == scan.Size};
    return true;
}

QString WordOf(const QString& line) {
    return line.left(WordColumns).trimmed();
}

bool IsTicked(const QString& line) {
    return line.size() >= MarkColumn && line[MarkColumn - 1] == u'*';
}

QString NoteOf(const QString& line) {
    return line.mid(NoteColumn - 1);
}

QString WithMark(const QString& line, bool ticked) {
    // A hand-edited short line gets its separator; a full line keeps every other character.
    QString marked = line.size() < NoteColumn - 1 ? Padded(line, NoteColumn - 2) + u':' : line;
    marked[MarkColumn - 1] = ticked ? u'*' : u' ';
    return marked;
}

QString SavedLine(const QString& word, bool ticked, const QString& note) {
    QString flat = note;
    flat.remove(u'\r');
    flat.remove(u'\n');
    QString line = Padded(word.left(MarkColumn - 1), MarkColumn) + u':' + flat;
    line[MarkColumn - 1] = ticked ? u'*' : u' ';
    return line;
}

bool MatchesSearch(const QString& rowText, const QString& search) {
    return MatchesFrom(rowText.toLower(), QString(search.toLower() + u'*'));
}

QStringList MarkedEntries(int set, const QStringList& lines) {
    QHash<QString, QString> entryOf;
    for (const QString& entry : WordList(ValidWordSet(set)))
        entryOf.insert(DisplayForm(set, entry), entry);
    QStringList entries;
    for (const QString& line : lines) {
        if (!IsTicked(line) && NoteOf(line).trimmed().isEmpty())
            continue;
        const auto found = entryOf.constFind(WordOf(line));
        if (found != entryOf.cend() && !entries.contains(*found))
            entries << *found;
    }
    return entries;
}
