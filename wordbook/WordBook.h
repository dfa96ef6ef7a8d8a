#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A word book file: one line per entry of a set, 1500 lines, in the code page with CR LF.
//   columns 1-14  the entry's display form, padded with spaces
//   column 15     a space
//   column 16     "*" when ticked, else a space
//   column 17     ":"
//   from 18       the note
constexpr int WordBookLines = 1500;
constexpr int WordColumns = 14;

// The entry as the word book shows it: "_" as a space; in set 0, "March" and "May" with a full
// stop, since the set also holds "march" and "may".
QString DisplayForm(int set, const QString& entry);

// The lines of a new word book: every entry unticked and without a note, sorted without regard
// to case (equal texts keep their list order).
QStringList NewWordBook(int set);

QString WordBookFolderName();      // "EW単語帳"
QString WordBookFileName(int set); // "EW単語帳/Word1500.txt"

// The book's lines are read no further than this; a file that holds more than its lines keeps what
// follows them only within it, so that neither a read nor a save ever takes more.
constexpr qint64 MaxWordBookBytes = 8 * 1024 * 1024;

// What follows the 1500th line of a word book file: no entries, but the user's. Every save writes
// it back byte for byte after the lines while the whole file is within MaxWordBookBytes; beyond
// that it is left off at the next save (Kept false), and the window says so on opening.
struct WordBookTail {
    qint64 Bytes = 0;
    bool Kept = true;
};

// Reads up to 1500 lines (a line ends with CR LF, CR or LF) and not what follows them; creates the
// folder and a new word book when the file is missing. False (with a message naming the file) when
// it exists but cannot be read, or its first 1500 lines run past MaxWordBookBytes: it must then
// never be written back.
bool ReadWordBook(const QString& dataDir, int set, QStringList* lines, QString* error,
                  WordBookTail* tail = nullptr);
// The lines of a word book held in memory, as ReadWordBook takes them from its file: false, with
// no lines, when the first 1500 run past MaxWordBookBytes.
bool ParseWordBook(QByteArrayView bytes, QStringList* lines);
// The file's bytes for the lines, as WriteWordBook writes them before any tail: each line with
// its line breaks taken out, ended by CR LF, in code page 932.
QByteArray WordBookBytes(const QStringList& lines);
// Writes the lines, then what follows the 1500th line of the file on the disk under the rule of
// WordBookTail, copied in pieces. False with a message, the file untouched, when the file there
// cannot be read.
bool WriteWordBook(const QString& dataDir, int set, const QStringList& lines, QString* error);

// The word of columns 1-14 without surrounding blanks; the mark; the note.
QString WordOf(const QString& line);
bool IsTicked(const QString& line);
QString NoteOf(const QString& line);
// The line with its mark set or cleared; a short line is padded first.
QString WithMark(const QString& line, bool ticked);
// The line as a save writes it: the word left-aligned in 16 columns with the line's mark in the
// last of them, ":" and the note without line breaks.
QString SavedLine(const QString& word, bool ticked, const QString& note);

// The set's entries whose word-book line is ticked or has a note, in the word book's order (each
// display form taken back to its entry; a line whose word is not in the set is passed over).
QStringList MarkedEntries(int set, const QStringList& lines);

// The word book search: `text` is a prefix in which "?", "*", "#" and [lists] ([!lists]) keep
// their wildcard meaning; letters match without regard to case.
bool MatchesSearch(const QString& rowText, const QString& search);
