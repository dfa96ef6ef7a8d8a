#pragma once

#include <QList>
#include <QString>

// One record file that is short, damaged or inconsistent.
struct RecordProblem {
    QString File; // relative to the data folder
    QString What;

    bool operator==(const RecordProblem&) const = default;
};

struct RecordCheck {
    QList<RecordProblem> Problems;
    int FilesChecked = 0; // files found and read; missing ones are not counted
};

// Reads every record file of a data folder and says what is wrong with each. Only reads: a
// missing file is no fault (the program creates it), and nothing is created or written.
RecordCheck CheckRecords(const QString& dataDir);
