#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <compare>
#include <functional>

// Reading the finished-run lines of the daily history back. Readers take fields by character
// position, as the lines were written; a line that was edited by hand yields whatever stands at
// those positions, and a file that cannot be read is left out.

// A field cut from a history line: at most seven characters, held inline so that hundreds of
// thousands of them cost no allocation. Fields order as their texts do.
class HistoryField {
public:
    static constexpr qsizetype MaxChars = 7;

    constexpr HistoryField() = default;
    // The first MaxChars characters of a text.
    explicit HistoryField(QStringView text);
    // Single-byte text (every byte below 0x80).
    static HistoryField FromAscii(const char* bytes, qsizetype size);

    qsizetype Size() const { return qsizetype(m_low & 0xFF); }
    bool IsEmpty() const { return Size() == 0; }
    char16_t At(qsizetype i) const {
        if (i < 0 || i >= Size())
            return 0;
        return char16_t(i < 4 ? m_high >> (48 - 16 * i) : m_low >> (48 - 16 * (i - 4)));
    }
    QString Text() const;
    // Without the spaces on either side.
    HistoryField Trimmed() const;
    // A time as the history writes it, "#0.000" right-aligned in the field's width: its value
    // in thousandths. False for any other text.
    bool Thousandths(qint64* value) const;
    // The number the text starts with, spaces ignored; 0 when it starts with none.
    double Number() const;

    friend constexpr auto operator<=>(const HistoryField&, const HistoryField&) = default;

private:
    // Characters 0-3, 16 bits each, the first in the highest bits; then characters 4-6 and the
    // count in the lowest byte. Unused characters are 0, so a prefix orders before the longer text.
    quint64 m_high = 0;
    quint64 m_low = 0;
};

// What a finished-run line holds for the readers: the total (characters 28-34) and the eight
// laps (six characters from 41, 49, … 97). Characters past the end of a line read as empty.
struct HistoryRunFields {
    HistoryField Total;
    std::array<HistoryField, 8> Laps;
};

// How much of a line a reader needs; the rest is not looked at.
enum class HistoryFieldSet { Total, TotalAndLaps };

// The number of an own list's history tag (" 自分０１" is 1, with or without the leading space);
// 0 for any other text.
int OwnListTagNumber(QStringView tag);

// Picks the lines of one word set (characters 22-25 hold its tag) out of history bytes.
class HistoryLines {
public:
    HistoryLines(int set, HistoryFieldSet wanted);
    // The lines of every own list, whatever its number: the check reads a folder without knowing
    // which lists wrote into it.
    static HistoryLines EveryOwnList(HistoryFieldSet wanted);

    // The fields of one line (without its line end) when it belongs to the set.
    bool Parse(QByteArrayView line, HistoryRunFields* fields) const;
    // Every line of the set in a file's bytes, in file order, until take returns false (then
    // false). Lines end in LF, with or without CR.
    bool ReadAll(QByteArrayView bytes, const std::function<bool(const HistoryRunFields&)>& take) const;

private:
    bool ParseDecoded(QByteArrayView line, HistoryRunFields* fields) const;

    QString m_tag;           // four characters, without the leading space
    QByteArray m_tagInBytes; // the same in code page 932: eight bytes
    quint64 m_tagWord = 0;   // those eight bytes as one word
    bool m_laps = false;
    bool m_everyOwnList = false;
};

// The history folder "EW全履歴" of a data folder. Every history and cache file is opened through
// Read, which tests override to see which files a reader opens.
class HistoryFolder {
public:
    explicit HistoryFolder(const QString& dataDir);
    virtual ~HistoryFolder() = default;

    const QString& Path() const { return m_path; }
    QString FilePath(const QString& name) const;
    // Creates the folder when it is missing.
    bool Make() const;

    // Every file of the folder, in name order. One listing serves every pattern: matching a
    // pattern while listing costs more than the listing. Virtual, as Read is, for a folder kept
    // in memory.
    virtual QStringList FileNames() const;
    // The names that end in `ending`, case ignored ("t.txt" stands for "*t.txt").
    static QStringList Ending(const QStringList& names, QStringView ending);
    // The finished-run files "*t.txt".
    QStringList FinishedRunFiles() const { return Ending(FileNames(), u"t.txt"); }

    // A file's bytes; false when it cannot be read. While ReadLines or ReadStart reads a file, each
    // call for that file hands its next piece instead, so that no file is held whole.
    virtual bool Read(const QString& name, QByteArray* bytes) const;

    // At most the first maxBytes of a file, through Read: for a file whose layout ends there.
    bool ReadStart(const QString& name, qsizetype maxBytes, QByteArray* bytes) const;

    // Hands every line of a file (without its line end, LF with or without CR) to take, reading
    // the file in pieces, until take returns false. A line longer than MaxLineBytes is cut there:
    // the program writes lines of about 120 characters. False when the file cannot be read or
    // take returned false.
    bool ReadLines(const QString& name, const std::function<bool(QByteArrayView)>& take) const;

    // Reads the named files in the order given and hands every line of the set to take, until
    // take returns false (then false).
    bool ReadRuns(const QStringList& names, const HistoryLines& lines,
                  const std::function<bool(const HistoryRunFields&)>& take) const;

    static constexpr qsizetype MaxLineBytes = 4096;
    // How much of a file is held at once; tests make it small to split lines between pieces.
    qsizetype PieceBytes() const { return m_pieceBytes; }
    void SetPieceBytes(qsizetype bytes) { m_pieceBytes = std::max<qsizetype>(bytes, 1); }

private:
    QString m_path;
    qsizetype m_pieceBytes = 1 << 20;
};
