#pragma once

#include <QString>
#include <QStringList>

// One CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
QString CsvField(const QString& text);

// Writes the rankings and run details of the built-in sets and the own lists, the practice log and
// the finished-run history of a data folder as UTF-8 CSV files (with a byte-order mark and a header
// row) into `targetDir` (created when missing), each saved atomically. Only reads the data folder: a target
// inside it is refused. False with a message on the first file that cannot be written; `written` lists the
// files made so far.
bool ExportRecords(const QString& dataDir, const QString& targetDir, QStringList* written, QString* error);
