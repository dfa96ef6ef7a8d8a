#pragma once

#include "records/RankingFile.h"

#include <QDate>
#include <QString>

// "EWTOP99/1500TP99.txt", or by date "EWTOP99/1500121003.txt"; relative to the data folder.
QString Top99FileName(int set, bool byDate, QDate today);
// The three tables (time, speed, reference figures) and the summary line of the first 99 places,
// lines joined by "\r\n".
QString Top99Text(const RankingTable& table, int set);
// Writes the set's export from its ranking file and gives the written file's path (for the
// caller to open). Nothing is written when the ranking cannot be read.
bool ExportTop99(const QString& dataDir, int set, bool byDate, QDate today, QString* writtenPath,
                 QString* error);
