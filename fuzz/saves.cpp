// The record files through the real readers and saves: each file read from the disk as its
// parser reads the same bytes in memory, saved atomically and read back the same, and a run
// folded into the files a finished run changes, and the files only read from the disk. The first
// byte of the input picks the file, the rest is its content. The other harnesses parse in memory,
// many times faster.

#include "FuzzChecks.h"
#include "FuzzRun.h"
#include "FuzzSupport.h"

#include "analysis/HeavyUser.h"
#include "analysis/RankInHistory.h"
#include "analysis/SlowPairs.h"
#include "analysis/WeakWords.h"
#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "practice/Settings.h"
#include "records/DailyHistoryView.h"
#include "records/DetailFile.h"
#include "records/DetailRules.h"
#include "records/History.h"
#include "records/HistoryReader.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/StartupLog.h"
#include "records/StartupLogView.h"
#include "scores/WebRanking.h"
#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

using namespace Qt::StringLiterals;

namespace {

std::array<qint32, 201> WordIndex(int step) {
    std::array<qint32, 201> index{};
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = qint32(i * std::size_t(step) % WordsPerSet);
    return index;
}

void Ranking(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, RankingFileName(2), bytes);
    RankingTable read;
    QString error;
    FUZZ_CHECK(ReadRankingFile(dir, 2, &read, &error));
    fuzz::CheckSameNumbers(ParseRanking(bytes), read);
    FUZZ_CHECK(WriteRankingFile(dir, 2, read, &error));
    RankingTable again;
    FUZZ_CHECK(ReadRankingFile(dir, 2, &again, &error));
    fuzz::CheckSameNumbers(read, again);
}

void Detail(const QString& dir, const QByteArray& bytes) {
    const RunDetails details = ParseDetails(bytes);
    fuzz::Put(dir, DetailFileName(1), bytes);
    RunDetails read;
    QString error;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &read, &error));
    fuzz::CheckSameNumbers(details, read);
    // The command line's path: a file of any name, anywhere.
    const QString received = u"受け取った 記録.log"_s;
    fuzz::Put(dir, received, bytes);
    RunDetails atPath;
    FUZZ_CHECK(ReadDetailFileAt(QDir(dir).filePath(received), &atPath, &error));
    fuzz::CheckSameNumbers(details, atPath);
    FUZZ_CHECK(WriteDetailFile(dir, 1, read, &error));
    RunDetails again;
    FUZZ_CHECK(ReadDetailFile(dir, 1, &again, &error));
    fuzz::CheckSameNumbers(read, again);
    // Record 0 as the last run, folded into the set's letter-pair and weak-word files.
    FUZZ_CHECK(UpdatePairTimes(dir, 1, details[0], &error));
    FUZZ_CHECK(UpdateWeakWords(dir, 1, details[0], WordIndex(7), &error));
}

void Pairs(const QString& dir, const QByteArray& bytes) {
    const std::vector<PairTimesRecord> records = ParsePairTimes(bytes);
    const auto picks = SlowestPairs(records);
    fuzz::Put(dir, PairFileName(3), bytes);
    std::array<PairPick, SlowPairCount> read;
    QString error;
    FUZZ_CHECK(ReadSlowestPairs(dir, 3, &read, &error));
    for (std::size_t i = 0; i < picks.size(); ++i)
        FUZZ_CHECK(picks[i].Letters == read[i].Letters && picks[i].ToolTip == read[i].ToolTip);
    // A run's pairs go in front; every sample of a pair the run did not type stays as it was.
    FUZZ_CHECK(UpdatePairTimes(dir, 3, fuzz::SampleRun(), &error));
    const std::vector<PairTimesRecord> updated = ParsePairTimes(fuzz::Get(dir, PairFileName(3)));
    const int untouched = PairRecord(u"z"_s, u"z"_s);
    for (std::size_t s = 0; s < std::size_t(PairSamples); ++s)
        FUZZ_CHECK(fuzz::SameBits(records[std::size_t(untouched)][s], updated[std::size_t(untouched)][s]));
    FUZZ_CHECK(ReadSlowestPairs(dir, 3, &read, &error));
}

void WeakWords(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, WeakWordFileName(0), bytes);
    WeakWordTable read;
    QString error;
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    const WeakWordTable parsed = ParseWeakWords(bytes);
    for (std::size_t r = 0; r < read.size(); ++r) {
        for (std::size_t s = 0; s < std::size_t(WeakWordSamples); ++s)
            FUZZ_CHECK(fuzz::SameBits(read[r].Times[s], parsed[r].Times[s]) &&
                       fuzz::SameBits(read[r].Losses[s], parsed[r].Losses[s]));
    }
    FUZZ_CHECK(WriteWeakWordFile(dir, 0, read, &error));
    FUZZ_CHECK(UpdateWeakWords(dir, 0, fuzz::SampleRun(), WordIndex(11), &error));
    FUZZ_CHECK(ClearWord(dir, 0, 11, &error));
    FUZZ_CHECK(ReadWeakWordFile(dir, 0, &read, &error));
    FUZZ_CHECK(read[11] == WeakWordRecord{});
}

void PracticeLogFile(const QString& dir, const QByteArray& bytes, const QString& name) {
    const PracticeLog log = ParsePracticeLog(bytes);
    fuzz::Put(dir, name, bytes);
    PracticeLog read;
    QString error;
    FUZZ_CHECK(LoadPracticeLog(dir, &read, &error));
    fuzz::CheckSameNumbers(log, read);
    UpdatePracticeLog(read, 2, 40.5f, u"26.12.14"_s, 100);
    FUZZ_CHECK(WritePracticeLog(dir, read, &error));
    PracticeLog again;
    FUZZ_CHECK(LoadPracticeLog(dir, &again, &error));
    fuzz::CheckSameNumbers(read, again);
}

void SettingsFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, u"ComEW.pql"_s, bytes);
    const SettingsLoad load = LoadSettings(dir);
    FUZZ_CHECK(load.Readable && load.Values == ParseSettings(bytes).Values);
    QString error;
    FUZZ_CHECK(WriteSettingsFile(dir, load.Values, &error));
    FUZZ_CHECK(LoadSettings(dir).Problem.isEmpty());
}

// The legacy file: its 13 items move into a new "ComEW.pql".
void LegacySettingsFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, u"Common.pql"_s, bytes);
    LoadSettings(dir);
    FUZZ_CHECK(ParseSettings(fuzz::Get(dir, u"ComEW.pql"_s)).Problem.isEmpty());
}

// The program's own "picorant.ini", which only QSettings on a real file reads: whatever it holds,
// the loaded constants make a valid check number.
void ExtraSettingsFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, ExtraSettings::FileName(), bytes);
    const ExtraSettings extra = ExtraSettings::Load(dir);
    FUZZ_CHECK(extra.CheckNumber.Multiplier % 2 == 1);
    const QString number = CheckNumber(873255, 396622, {1, 1, 0, 1}, extra.CheckNumber);
    FUZZ_CHECK(number.size() >= 3 && number.size() <= 6);
    IsOpenableAddress(extra.EntryMailAddress);
    // A file that QSettings cannot parse is refused rather than overwritten.
    QString error;
    if (extra.Save(dir, &error))
        FUZZ_CHECK(ExtraSettings::Load(dir) == extra);
}

void WebRankingFile(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, WebRankingFileName(), bytes);
    WebRanking loaded;
    QString error;
    FUZZ_CHECK(LoadWebRanking(dir, &loaded, &error));
    const WebRanking parsed = ParseWebRanking(bytes);
    FUZZ_CHECK(loaded.Participants == parsed.Participants && loaded.Tables == parsed.Tables);
}

// A month's start-up log as the window finds and reads it, and a session's line appended.
void StartupLogFile(const QString& dir, const QByteArray& bytes) {
    const QDate day(2026, 12, 13);
    const QString name = StartupLogFileName(day);
    const QString fileName = name.section(u'/', -1);
    fuzz::Put(dir, name, bytes);
    QStringList files;
    QString error;
    FUZZ_CHECK(StartupLogFiles(dir, day, &files, &error) && files.contains(fileName));
    QList<StartupEntry> entries;
    FUZZ_CHECK(ReadStartupLog(dir, fileName, &entries, &error));
    FUZZ_CHECK(entries.size() == ParseStartupLog(bytes).size());
    // One more entry. A lead byte alone at the end of the file reads as it does before the line end
    // the append puts after it, as one stand-in character, so the lines before stay as they were.
    FUZZ_CHECK(AppendStartupLog(dir, u"Dec.13.26"_s, u"09:00:00"_s, 32400, day, QTime(10, 0), 36000,
                                RunCounters{61, 2, 12, 1}, true, &error));
    QList<StartupEntry> after;
    FUZZ_CHECK(ReadStartupLog(dir, fileName, &after, &error));
    FUZZ_CHECK(after.size() == entries.size() + 1);
}

// A day's finished and aborted runs, both the input, as the history window lists them, the
// heavy-user fetch reads them (writing its cache) and a finished run is logged after them.
void HistoryDay(const QString& dir, const QByteArray& bytes) {
    const QDate day(2026, 12, 12);
    const QDate today(2026, 12, 13);
    fuzz::Put(dir, FinishedRunFileName(day), bytes);
    fuzz::Put(dir, AbortedRunFileName(day), bytes);
    const HistoryRank before = RankInHistory(dir, 1, 30.5f);
    FUZZ_CHECK(before.Rank >= 0 && before.Entries >= 0);
    const HeavyFetchResult fetched = FetchHeavyLists(HistoryFolder(dir), 1, today);
    for (const auto& column : fetched.Lists.Columns)
        FUZZ_CHECK(column.size() <= std::size_t(HeavyListLimit));
    QStringList names;
    QString error;
    FUZZ_CHECK(ListHistoryFiles(dir, today, &names, &error));

    // A run logged on that day: its line is read back as one of the set's.
    TopRecord run;
    run.Time = 30.5f;
    run.Laps.fill(30.5f / 8);
    RunCounters counters;
    FUZZ_CHECK(LogFinishedRun(dir, day, QTime(9, 30), 3, run, InsertResult{}, counters, &error));
    int found = 0;
    const HistoryLines lines(3, HistoryFieldSet::TotalAndLaps);
    lines.ReadAll(fuzz::Get(dir, FinishedRunFileName(day)), [&](const HistoryRunFields& fields) {
        qint64 value = 0;
        found += fields.Total.Thousandths(&value) && value == 30500;
        return true;
    });
    FUZZ_CHECK(found >= 1);
    FUZZ_CHECK(RankInHistory(dir, 3, 30.5f).Entries >= 1);
}

// A heavy-user cache (the input's beginning, the rest empty fields) read by the fetch before one
// later day of history, and the cache the fetch writes.
// A word book on the disk, with what follows its 1500th line, and the dictionary list.
void WordBookFiles(const QString& dir, const QByteArray& bytes) {
    fuzz::Put(dir, WordBookFileName(1), bytes);
    QStringList inMemory;
    const bool parsed = ParseWordBook(bytes, &inMemory);
    QStringList lines;
    WordBookTail tail;
    QString error;
    FUZZ_CHECK(ReadWordBook(dir, 1, &lines, &error, &tail) == parsed);
    if (parsed) {
        FUZZ_CHECK(lines == inMemory);
        QStringList saved;
        for (const QString& line : lines)
            saved << SavedLine(WordOf(line), !IsTicked(line), NoteOf(line));
        FUZZ_CHECK(WriteWordBook(dir, 1, saved, &error));
        // The lines, then the old file's tail while it is kept.
        FUZZ_CHECK(fuzz::Get(dir, WordBookFileName(1)) ==
                   WordBookBytes(saved) + (tail.Kept ? bytes.right(tail.Bytes) : QByteArray()));
        QStringList again;
        FUZZ_CHECK(ReadWordBook(dir, 1, &again, &error) && again.size() == saved.size());
    }

    fuzz::Put(dir, DictionaryFileName(), bytes);
    DictionaryList list;
    FUZZ_CHECK(ReadDictionaryList(dir, &list, &error));
    if (bytes.size() <= MaxDictionaryBytes)
        FUZZ_CHECK(list == ParseDictionaryBytes(bytes));
    FUZZ_CHECK(WriteDictionaryList(dir, list, &error));
    FUZZ_CHECK(fuzz::Get(dir, DictionaryFileName()) == DictionaryListBytes(list));
}

void HeavyCache(const QString& dir, const QByteArray& bytes) {
    QByteArray whole = bytes;
    const qsizetype wholeSize = qsizetype(HeavyCacheRecords) * HeavyColumns * 2;
    if (whole.size() < wholeSize)
        whole.append(wholeSize - whole.size(), '\0');
    HeavyLists lists;
    const bool sound = ParseHeavyCache(whole, &lists);
    fuzz::Put(dir, HistoryFolderName() + u"/2612101.pql"_s, whole);
    TopRecord run;
    run.Time = 30.5f;
    run.Laps = {3, 3.5f, 4, 4.5f, 3, 4, 4, 4.5f};
    fuzz::Put(dir, FinishedRunFileName(QDate(2026, 12, 11)),
              (FinishedRunLine(QDate(2026, 12, 11), QTime(10, 0), 1, run, {}) + u"\r\n"_s).toLatin1());
    const HeavyFetchResult fetched = FetchHeavyLists(HistoryFolder(dir), 1, QDate(2026, 12, 13));
    FUZZ_CHECK(fetched.CacheUsed == sound);
    FUZZ_CHECK(!fetched.CacheWritten.isEmpty());
    HeavyLists written;
    FUZZ_CHECK(ParseHeavyCache(fuzz::Get(dir, HistoryFolderName() + u'/' + fetched.CacheWritten), &written));
    FUZZ_CHECK(written == fetched.Lists);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const QString dir = fuzz::DataFolder();
    switch (data[0] % 14) {
    case 0:
        Ranking(dir, bytes);
        break;
    case 1:
        Detail(dir, bytes);
        break;
    case 2:
        Pairs(dir, bytes);
        break;
    case 3:
        WeakWords(dir, bytes);
        break;
    case 4:
        PracticeLogFile(dir, bytes, u"PastE.log"_s);
        break;
    case 5:
        PracticeLogFile(dir, bytes, u"Past.Log"_s);
        break;
    case 6:
        SettingsFile(dir, bytes);
        break;
    case 7:
        LegacySettingsFile(dir, bytes);
        break;
    case 8:
        ExtraSettingsFile(dir, bytes);
        break;
    case 9:
        WebRankingFile(dir, bytes);
        break;
    case 10:
        StartupLogFile(dir, bytes);
        break;
    case 11:
        HistoryDay(dir, bytes);
        break;
    case 12:
        HeavyCache(dir, bytes);
        break;
    default:
        WordBookFiles(dir, bytes);
        break;
    }
    return 0;
}
