// Writes the seed corpora of the harnesses with the program's own writers:
//   fuzz_seeds <folder>   (normally fuzz/corpus); each harness gets a few small files there.

#include "FuzzRun.h"

#include "analysis/HeavyUser.h"
#include "analysis/WeakWords.h"
#include "app/ExtraSettings.h"
#include "platform/CodePage.h"
#include "practice/Settings.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/DrillLog.h"
#include "records/History.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"
#include "records/StartupLog.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString g_root;

void Seed(const QString& harness, const QString& name, const QByteArray& bytes) {
    const QString dir = g_root + u'/' + harness;
    QFile file(QDir(dir).filePath(name));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "seeds: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "seeds: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

QByteArray Lines(const QStringList& lines) {
    return ToAnsi(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

TopRecord Run(float time, int misses) {
    TopRecord run;
    run.Time = time;
    for (std::size_t lap = 0; lap < run.Laps.size(); ++lap)
        run.Laps[lap] = time / 8 + (lap % 2 ? 0.25f : -0.25f);
    run.Misses = misses;
    return run;
}

RankingTable SampleRanking() {
    RankingTable table = ParseRanking(QByteArray());
    for (int slot = 0; slot < RankedSlots; ++slot)
        table[std::size_t(slot)].Time = EmptyRankTime;
    QString lastName;
    const float times[] = {31.5f, 29.875f, 33.25f, 29.875f, 40.0f};
    for (int i = 0; i < 5; ++i) {
        const TopRecord run = Run(times[i], i);
        const InsertResult result = InsertRun(table, run, i == 2);
        NameTopEntry(table, result, i == 1 ? QString() : u"太郎%1"_s.arg(i), QTime(9, i), lastName);
        if (result.InsertPos == 0)
            MarkNewBest(table, run.Time);
        UpdateBestLaps(table, run.Laps);
    }
    UpdateSpeedLists(table, fuzz::SampleRun());
    return table;
}

RunDetails SampleDetails() {
    RunDetails details;
    details[0] = fuzz::SampleRun();
    const QStringList& words = WordList(0);
    for (std::size_t w = 0; w < details[0].Words.size(); ++w)
        details[0].Words[w] = words[qsizetype(w * 7 % std::size_t(words.size()))];
    UpdateBestDetails(details, QDate(2026, 12, 13));
    CopyBestDetail(details, 1, QDate(2026, 12, 13));
    return details;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work;
    const QString dir = work.path();
    QString error;
    const QDate day(2026, 12, 13);

    // Settings: all zeros, the values after start-up, the legacy 13 items; the INI file (saves).
    Settings settings;
    Seed(u"settings"_s, u"zero.pql"_s, SerializeSettings(settings));
    ApplySettingsDefaults(settings);
    settings.CurrentSet = 2;
    settings.WindowTop = -120;
    settings.Text(TextSlot::RankInScratch) = u"名前 \"引用\""_s;
    const QByteArray full = SerializeSettings(settings);
    Seed(u"settings"_s, u"defaults.pql"_s, full);
    Seed(u"settings"_s, u"legacy.pql"_s, Lines(FromAnsi(full).split(u"\r\n"_s).mid(0, 13)));
    ExtraSettings extra;
    extra.EntryMailAddress = u"mailto:entry@example.org"_s;
    extra.RankingSiteAddress = u"https://example.org/ranking"_s;
    extra.CheckNumber.Seed = 17;
    if (!extra.Save(dir, &error))
        return 1;
    const QByteArray ini = FileBytes(QDir(dir).filePath(ExtraSettings::FileName()));

    // Rankings: empty and after a few runs.
    const QByteArray ranking = SerializeRanking(SampleRanking());
    Seed(u"ranking"_s, u"empty.log"_s, SerializeRanking(ParseRanking(QByteArray())));
    Seed(u"ranking"_s, u"five-runs.log"_s, ranking);

    // Run details: a last run copied into the best records; the last run alone.
    const QByteArray details = SerializeDetails(SampleDetails());
    Seed(u"detail"_s, u"records.log"_s, details);
    RunDetails lastOnly;
    lastOnly[0] = SampleDetails()[0];
    const QByteArray lastOnlyBytes = SerializeDetails(lastOnly);
    Seed(u"detail"_s, u"last-run-only.log"_s, lastOnlyBytes.left(lastOnlyBytes.size() / 4));

    // Letter pairs and weak words after two runs; the beginning of each as a short file.
    std::array<qint32, 201> wordIndex{};
    for (std::size_t i = 0; i < wordIndex.size(); ++i)
        wordIndex[i] = qint32(i * 3);
    for (int run = 0; run < 2; ++run) {
        if (!UpdatePairTimes(dir, 0, fuzz::SampleRun(), &error) ||
            !UpdateWeakWords(dir, 0, fuzz::SampleRun(), wordIndex, &error))
            return 1;
    }
    // Not the whole files (56 and 120 KB): the fuzzer's inputs grow to the largest seed, and a
    // reader takes a short file's missing records as empty ones.
    const QByteArray pairs = FileBytes(QDir(dir).filePath(PairFileName(0)));
    Seed(u"pairs"_s, u"two-runs.log"_s, pairs.left(8000));
    Seed(u"pairs"_s, u"short.log"_s, pairs.left(2000));
    const QByteArray weak = FileBytes(QDir(dir).filePath(WeakWordFileName(0)));
    Seed(u"weakwords"_s, u"two-runs.log"_s, weak.left(8000));
    Seed(u"weakwords"_s, u"short.log"_s, weak.left(4000));

    // Practice log: three days of runs.
    PracticeLog log;
    UpdatePracticeLog(log, 0, 35.5f, u"26.12.11"_s, 0);
    UpdatePracticeLog(log, 1, 41.0f, u"26.12.12"_s, 3);
    UpdatePracticeLog(log, 1, 39.0f, u"26.12.12"_s, 0);
    UpdatePracticeLog(log, 3, 50.25f, u"26.12.13"_s, 100);
    log[FoldedDaysRecord].DateText = u"12"_s;
    log[FoldedDaysRecord].Count = {40, 3, 0, 7};
    Seed(u"practicelog"_s, u"three-days.log"_s, SerializePracticeLog(log));

    // History: a day of finished runs of every set, and aborted runs.
    QStringList finished;
    QStringList aborted;
    for (int i = 0; i < 8; ++i) {
        InsertResult result;
        result.InsertPos = i * 13;
        finished << FinishedRunLine(day, QTime(9, i * 5, i), i % 4, Run(30.0f + float(i) * 1.125f, i),
                                    result);
        aborted << AbortedRunLine(day, QTime(10, i), i % 4, 5.5f * float(i + 1),
                                  {3.5f, 4, float(i), 0, 0, 0, 0, 0});
    }
    const QByteArray history = Lines(finished);
    Seed(u"history"_s, u"finished.txt"_s, history);
    Seed(u"history"_s, u"aborted.txt"_s, Lines(aborted));

    // Heavy-user cache: the beginning of one written over that day (the harness adds the empty rest).
    HeavyCollector collector;
    const HistoryLines lines(1, HistoryFieldSet::TotalAndLaps);
    lines.ReadAll(history, [&](const HistoryRunFields& run) {
        collector.Add(run);
        return true;
    });
    const QByteArray cache = HeavyCacheBytes(collector.Lists());
    Seed(u"heavycache"_s, u"two-runs.pql"_s, cache.left(HeavyColumns * 2 * 4));
    Seed(u"heavycache"_s, u"empty.pql"_s, QByteArray());

    // Start-up log: a month of sessions.
    QStringList sessions;
    for (int i = 0; i < 6; ++i)
        sessions << StartupLogLine(u"Dec.%1.26"_s.arg(i + 1, 2, 10, QLatin1Char('0')), u"09:00:00"_s, 32400,
                                   QDate(2026, 12, i + 1), QTime(10 + i, 30), 37800 + 3600 * i,
                                   RunCounters{61.5f * float(i), i * 2, 12, i}, i % 2 == 0);
    Seed(u"startuplog"_s, u"month.txt"_s, Lines(sessions));

    // Letter-pair drill log: runs of two sets over two days.
    QStringList drills;
    for (int i = 0; i < 4; ++i)
        drills << DrillLogLine(DrillRun{QDate(2026, 12, 12 + i / 2),
                                        QTime(20, i),
                                        i % 2,
                                        40.125f + float(i),
                                        i,
                                        {u"th"_s, u"er"_s, u"in"_s}});
    Seed(u"drilllog"_s, u"log.txt"_s, Lines(drills));

    // Word book: a new one cut short, with ticks and notes; the dictionary list.
    QStringList book = NewWordBook(1).mid(0, 40);
    book[1] = SavedLine(WordOf(book[1]), true, u"メモ: 覚える"_s);
    book[5] = SavedLine(WordOf(book[5]), false, u"note, with *wild* [cards]"_s);
    Seed(u"wordbook"_s, u"word-book.txt"_s, Lines(book));
    QDir(dir).mkpath(WordBookFolderName());
    if (!WriteDictionaryList(
            dir,
            {{u"英辞郎"_s, u"https://example.org/?q="_s}, {u"Dictionary"_s, u"http://example.com/search/"_s}},
            &error))
        return 1;
    Seed(u"wordbook"_s, u"dictionaries.txt"_s, FileBytes(QDir(dir).filePath(DictionaryFileName())));

    // The national ranking table, as the ranking's operator publishes it (no writer of ours).
    const QByteArray web =
        Lines({u"12.09.30更新 参加者3名"_s, u"山田,1100500,XB"_s, u"Bob,1000000,SA"_s, u"Carol,998000,SA"_s,
               u"--------"_s, u"山田,30.000,ZH"_s, u"Bob,45.5,XF"_s, u"Carol,999,-"_s, u"--"_s,
               u"Bob,40.000,XB"_s, u"--"_s, u"--"_s, u"Carol,61.25,SA"_s});
    Seed(u"webranking"_s, u"small.csv"_s, web);

    // The record check: the first byte picks the file, in the harness's order.
    const QList<QByteArray> kinds{full,
                                  ranking,
                                  details.left(12000),
                                  pairs.left(3000),
                                  weak.left(3000),
                                  Lines(book),
                                  SerializePracticeLog(log),
                                  history,
                                  Lines(aborted),
                                  Lines(sessions)};
    for (qsizetype k = 0; k < kinds.size(); ++k)
        Seed(u"recordcheck"_s, u"kind%1.bin"_s.arg(k), char(k) + kinds[k]);

    // The real files and saves: the first byte picks the file, in the harness's order.
    const QList<QByteArray> saved{ranking,
                                  details.left(12000),
                                  pairs.left(3000),
                                  weak.left(3000),
                                  SerializePracticeLog(log),
                                  SerializePracticeLog(log),
                                  full,
                                  Lines(FromAnsi(full).split(u"\r\n"_s).mid(0, 13)),
                                  ini,
                                  web,
                                  Lines(sessions),
                                  history,
                                  cache.left(HeavyColumns * 2 * 4),
                                  Lines(book)};
    for (qsizetype k = 0; k < saved.size(); ++k)
        Seed(u"saves"_s, u"kind%1.bin"_s.arg(k), char(k) + saved[k]);
    return 0;
}
