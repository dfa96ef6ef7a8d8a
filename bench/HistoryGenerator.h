#pragma once

// Years of daily history as a long-time user has it: 2,000 daily files of 150 finished runs,
// 300,000 lines. One line in ten is of set 0 (30,000 runs); sets 1-3 share the rest.

#include "platform/CodePage.h"
#include "records/History.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <vector>

namespace BenchHistory {

constexpr int Days = 2000;
constexpr int LinesPerDay = 150;
constexpr qsizetype TotalByteAt = 30; // bytes 30-37: the total, right-aligned in 8
constexpr qsizetype LapByteAt = 43;   // bytes 43-49: lap 1, right-aligned in 7; each next lap 8 later

inline QDate FirstDay() {
    return QDate(2007, 1, 1);
}
inline QDate LastDay() {
    return FirstDay().addDays(Days - 1);
}

inline int SetOfLine(int n) {
    return n % 10 == 0 ? 0 : 1 + n % 3;
}

// Totals spread over 25 to 85 s, each lap near an eighth of its total.
inline bool Generate(const QString& dataDir) {
    QDir folder(dataDir);
    if (!folder.mkpath(HistoryFolderName()) || !folder.cd(HistoryFolderName()))
        return false;
    std::vector<QByteArray> templates;
    TopRecord run;
    run.Time = 35.123f;
    run.Laps = {4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.4f, 4.323f};
    for (int set = 0; set < 4; ++set)
        templates.push_back(ToAnsi(FinishedRunLine(QDate(2012, 9, 30), QTime(21, 5, 33), set, run, {})) +
                            "\r\n");

    int n = 0;
    for (int day = 0; day < Days; ++day) {
        QByteArray bytes;
        bytes.reserve(LinesPerDay * templates[0].size());
        for (int i = 0; i < LinesPerDay; ++i, ++n) {
            QByteArray line = templates[std::size_t(SetOfLine(n))];
            char field[16];
            const double total = 25.0 + (n * 7919 % 60000) / 1000.0;
            std::snprintf(field, sizeof field, "%8.3f", total);
            line.replace(TotalByteAt, 8, field, 8);
            for (int k = 0; k < 8; ++k) {
                const double lap = total / 8 + ((n * 31 + k * 17) % 200 - 100) / 1000.0;
                std::snprintf(field, sizeof field, "%7.3f", lap);
                line.replace(LapByteAt + 8 * k, 7, field, 7);
            }
            bytes += line;
        }
        QFile file(folder.filePath(FirstDay().addDays(day).toString(QStringLiteral("yyMMdd")) +
                                   QStringLiteral("t.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace BenchHistory
