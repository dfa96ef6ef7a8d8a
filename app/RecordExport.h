#pragma once

#include "storage/RecordFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
QString CsvField(const QString& text);

// Writes the rankings and run details of the built-in sets and the own lists, the practice log and
// the finished-run history of a data folder as UTF-8 CSV files (with a byte-order mark and a header
// row) into `targetDir` (created when missing), each saved atomically. Only reads the data folder: a target
// inside it is refused. False with a message on the first file that cannot be written; `written` lists the
// files made so far.
bool ExportRecords(const QString& dataDir, const QString& targetDir, QStringList* written, QString* error);

// The files ExportRecords writes, in its order: each one's name, and what makes its contents when
// it is written, handed to `write` in pieces (false when `write` refuses one).
struct ExportFile {
    QString Name;
    std::function<bool(const ContentWriter& write)> Write;
};
QList<ExportFile> ExportFiles(const QString& dataDir);
