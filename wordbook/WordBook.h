#pragma once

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

// Reads up to 1500 lines; creates the folder and a new word book when the file is missing.
// False (with a message naming the file) when it exists but cannot be read: it must then never
// be written back.
bool ReadWordBook(const QString& dataDir, int set, QStringList* lines, QString* error);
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
