#pragma once

// A small data folder with one good file of every kind, for the check and export tests.

#include "TestFiles.h"
#include "analysis/WeakWords.h"
#include "platform/CodePage.h"
#include "practice/OwnWordList.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/History.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/StartupLog.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

namespace RecordFolder {

inline RankingTable Ranking(const QList<float>& times) {
    RankingTable table;
    for (int slot = 0; slot < RankedSlots; ++slot) {
        TopRecord& record = table[std::size_t(slot)];
        record.Time = slot < times.size() ? times[slot] : EmptyRankTime;
        if (slot < times.size()) {
            record.Name = QStringLiteral("太郎%1").arg(slot + 1);
            record.Laps.fill(record.Time / 8);
            record.DateText = QStringLiteral("26.12.13");
        }
    }
    return table;
}

inline RunDetails Details() {
    RunDetails details;
    RunDetail& last = details[0];
    last.Total = 35.5f;
    last.Laps.fill(35.5f / 8);
    last.Chars[0] = QStringLiteral("a");
    last.Chars[1] = QStringLiteral("b");
    last.KeyTimes[0] = 250.5f;
    last.KeyTimes[1] = 180.25f;
    last.MissOffsets[1] = 90;
    last.Misses = 1;
    return details;
}

inline QByteArray Lines(const QStringList& lines) {
    return ToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The own list of the folder, numbered 1 in picorant.ini; its files are named by its file part.
inline QString OwnList() {
    return QStringLiteral("英検2級");
}
inline QString OwnListFile(const QString& kind) {
    return kind + OwnListFilePart(OwnList()) + QStringLiteral(".log");
}

// One good file of each kind: settings, set 0's ranking, details, letter pairs, weak words and
// word book, set 1's details, the own list's ranking, details, letter pairs and weak words, the
// practice log, a day of history (the own list's run too) and a month of start-ups.
inline void Write(const QString& dir) {
    QDir folder(dir);
    QVERIFY(folder.mkpath(HistoryFolderName()) && folder.mkpath(StartupLogFolderName()) &&
            folder.mkpath(WordBookFolderName()));
    WriteBytes(folder.filePath(QStringLiteral("ComEW.pql")), SerializeSettings(Settings{}));
    WriteBytes(folder.filePath(RankingFileName(0)), SerializeRanking(Ranking({30.5f, 31, 31})));
    WriteBytes(folder.filePath(DetailFileName(0)), SerializeDetails(Details()));
    WriteBytes(folder.filePath(DetailFileName(1)), SerializeDetails(Details()));
    WriteBytes(folder.filePath(PairFileName(0)), QByteArray(PairRecords * PairSamples * 4, 0));
    WriteBytes(folder.filePath(WeakWordFileName(0)), QByteArray(WordsPerSet * WeakWordSamples * 8, 0));
    WriteBytes(folder.filePath(WordBookFileName(0)), Lines(NewWordBook(0)));
    WriteBytes(folder.filePath(OwnListFile(QStringLiteral("Time"))), SerializeRanking(Ranking({40.25f})));
    WriteBytes(folder.filePath(OwnListFile(QStringLiteral("Dtld"))), SerializeDetails(Details()));
    WriteBytes(folder.filePath(OwnListFile(QStringLiteral("Bptn"))),
               QByteArray(PairRecords * PairSamples * 4, 0));
    WriteBytes(folder.filePath(OwnListFile(QStringLiteral("Poor"))),
               QByteArray(WordsPerSet * WeakWordSamples * 8, 0));
    WriteBytes(folder.filePath(QStringLiteral("picorant.ini")),
               "[OwnLists]\n" + OwnListFilePart(OwnList()).toUtf8() + "/Name=" + OwnList().toUtf8() + "\n" +
                   OwnListFilePart(OwnList()).toUtf8() + "/Number=1\n");
    PracticeLog log;
    log[0].DateText = QStringLiteral("26.12.13");
    log[0].Best[0] = 30.5f;
    log[0].Count[0] = 3;
    WriteBytes(folder.filePath(QStringLiteral("PastE.log")), SerializePracticeLog(log));

    const QDate day(2026, 12, 13);
    TopRecord run = Ranking({30.5f})[0];
    WriteBytes(
        folder.filePath(FinishedRunFileName(day)),
        Lines({FinishedRunLine(day, QTime(9, 30), 0, run, {}), FinishedRunLine(day, QTime(9, 31), 2, run, {}),
               FinishedRunLine(day, QTime(9, 32), 0, run, {}).replace(SetTag(0), OwnListTag(1))}));
    WriteBytes(folder.filePath(AbortedRunFileName(day)),
               Lines({AbortedRunLine(day, QTime(9, 32), 1, 12.5f, {3, 3, 0, 0, 0, 0, 0, 0})}));
    WriteBytes(folder.filePath(StartupLogFileName(day)),
               Lines({StartupLogLine(QStringLiteral("Dec.13.26"), QStringLiteral("09:00:00"), 32400, day,
                                     QTime(10, 0), 36000, RunCounters{61, 2, 12, 1}, true)}));
}

// Every file below a folder with its bytes.
inline QMap<QString, QByteArray> Snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

} // namespace RecordFolder
