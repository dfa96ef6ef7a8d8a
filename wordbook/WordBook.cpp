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

// Cuts a word book's bytes into lines, a piece at a time, up to the end of its 1500th line.
class BookLines {
public:
    explicit BookLines(QStringList* lines) : m_lines(lines) {}

    // False once the 1500th line has ended: what follows it is not looked at.
    bool Feed(QByteArrayView piece) {
        for (const char c : piece) {
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n') {
                    ++m_pos;
                    continue;
                }
            }
            if (m_count == WordBookLines) {
                m_tailFrom = m_pos;
                return false;
            }
            if (c == '\r' || c == '\n') {
                EndLine();
                m_afterCr = c == '\r';
            } else {
                m_line += c;
            }
            ++m_pos;
        }
        return true;
    }
    // Lines that run past MaxWordBookBytes are refused as a piece ends.
    bool TooLong() const { return m_pos > MaxWordBookBytes && m_count < WordBookLines; }
    void Finish() {
        if (!m_line.isEmpty())
            EndLine();
        if (m_count == WordBookLines)
            m_tailFrom = m_pos;
    }
    qint64 TailFrom() const { return m_tailFrom; }

private:
    void EndLine() {
        if (m_lines)
            *m_lines << FromAnsi(m_line);
        m_line.clear();
        ++m_count;
    }

    QStringList* m_lines;
    QByteArray m_line;
    int m_count = 0;
    qint64 m_pos = 0;
    qint64 m_tailFrom = -1;
    bool m_afterCr = false; // a CR ended the last line; an LF right after it belongs to that end
};

QString TooLongMessage(const QString& path) {
    return ReadFailureMessage(
        path, u"単語帳の%1行が %2 MB を超えています。"_s.arg(WordBookLines).arg(MaxWordBookBytes >> 20));
}

// Walks the file in pieces up to the end of its 1500th line, handing each line to `lines` when
// given, so that whatever follows is never read. False (with a message) when the file cannot be
// read or its lines run past MaxWordBookBytes.
bool ScanBook(const QString& path, QStringList* lines, BookScan* scan, QString* error) {
    QFile file;
    if (!OpenRecordFile(path, &file, error, false))
        return false;
    scan->Size = file.size();
    BookLines book(lines);
    QByteArray piece(CopyPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0) {
            *error = ReadFailureMessage(path, file.errorString());
            return false;
        }
        if (read == 0)
            break;
        if (!book.Feed(QByteArrayView(piece.constData(), read))) {
            scan->TailFrom = book.TailFrom();
            return true;
        }
        if (book.TooLong()) {
            *error = TooLongMessage(path);
            if (lines)
                lines->clear();
            return false;
        }
    }
    book.Finish();
    scan->TailFrom = book.TailFrom();
    return true;
}

bool KeepsTail(const BookScan& scan) {
    return scan.TailFrom >= 0 && scan.TailFrom < scan.Size && scan.Size <= MaxWordBookBytes;
}

QString Padded(const QString& text, int width) {
    return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

// One element of a search pattern: "*", or one that stands for exactly one character.
struct PatternToken {
    enum Kind { Star, Any, Digit, List, Plain } Kind = Plain;
    QChar Char;        // Plain
    QStringView Items; // List: the characters and ranges between the brackets
    bool Negated = false;
};

std::vector<PatternToken> Tokens(QStringView pattern) {
    std::vector<PatternToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar p = pattern[i];
        PatternToken token;
        if (p == u'*') {
            // A run of stars matches what one does.
            if (!tokens.empty() && tokens.back().Kind == PatternToken::Star)
                continue;
            token.Kind = PatternToken::Star;
        } else if (p == u'?') {
            token.Kind = PatternToken::Any;
        } else if (p == u'#') {
            token.Kind = PatternToken::Digit;
        } else if (const qsizetype close = p == u'[' ? pattern.indexOf(u']', i + 1) : -1; close >= 0) {
            token.Kind = PatternToken::List;
            token.Items = pattern.sliced(i + 1, close - i - 1);
            token.Negated = token.Items.startsWith(u'!');
            if (token.Negated)
                token.Items = token.Items.sliced(1);
            i = close;
        } else {
            // An unclosed "[" is a plain one.
            token.Char = p;
        }
        tokens.push_back(token);
    }
    return tokens;
}

bool MatchesOne(const PatternToken& token, QChar c) {
    switch (token.Kind) {
    case PatternToken::Any:
        return true;
    case PatternToken::Digit:
        return c.isDigit();
    case PatternToken::List: {
        const QStringView list = token.Items;
        bool found = false;
        for (qsizetype i = 0; i < list.size() && !found; ++i) {
            if (i + 2 < list.size() && list[i + 1] == u'-') {
                found = c >= list[i] && c <= list[i + 2];
                i += 2;
            } else {
                found = c == list[i];
            }
        }
        return found != token.Negated;
    }
    case PatternToken::Plain:
        return c == token.Char;
    case PatternToken::Star:
        break;
    }
    return false;
}

// The whole text against the whole pattern. Every element but "*" takes exactly one character,
// so on a mismatch only the latest star need take one character more: the work is bounded by
// the text's length times the pattern's, whatever stars a search holds.
bool MatchesWhole(QStringView text, QStringView pattern) {
    const std::vector<PatternToken> tokens = Tokens(pattern);
    std::size_t t = 0;
    qsizetype i = 0;
    std::size_t starToken = tokens.size();
    qsizetype starFrom = 0;
    while (i < text.size()) {
        if (t < tokens.size() && tokens[t].Kind == PatternToken::Star) {
            starToken = t++;
            starFrom = i;
        } else if (t < tokens.size() && MatchesOne(tokens[t], text[i])) {
            ++t;
            ++i;
        } else if (starToken < tokens.size()) {
            t = starToken + 1;
            i = ++starFrom;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].Kind == PatternToken::Star)
        ++t;
    return t == tokens.size();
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

bool ParseWordBook(QByteArrayView bytes, QStringList* lines) {
    lines->clear();
    BookLines book(lines);
    // In the pieces a file is read in, so that the bytes of a file and of its contents in memory
    // give the same answer.
    for (qsizetype at = 0; at < bytes.size(); at += CopyPiece) {
        if (!book.Feed(bytes.sliced(at, std::min<qsizetype>(CopyPiece, bytes.size() - at))))
            return true;
        if (book.TooLong()) {
            lines->clear();
            return false;
        }
    }
    book.Finish();
    return true;
}

QByteArray WordBookBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        QString flat = line;
        flat.remove(u'\r');
        flat.remove(u'\n');
        text += flat + u"\r\n"_s;
    }
    return ToAnsi(text);
}

bool WriteWordBook(const QString& dataDir, int set, const QStringList& lines, QString* error) {
    const QByteArray bytes = WordBookBytes(lines);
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
    return MatchesWhole(rowText.toLower(), QString(search.toLower() + u'*'));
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
