#include "app/Program.h"

#include "app/Backup.h"
#include "app/ExtraSettings.h"
#include "app/OwnLists.h"
#include "platform/Clock.h"
#include "platform/FileAttributes.h"
#include "practice/Format.h"
#include "practice/OwnWordList.h"
#include "practice/WordSet.h"
#include "records/DetailRules.h"
#include "records/StartupLog.h"
#include "storage/RecordFile.h"
#include "wordbook/DictionaryList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kHistoryFolder = u"EW全履歴"_s;
const QString kStartupLogFolder = u"EW起動ログ"_s;

// Added to the message of a file that could not be read: what it holds may still be there.
QString NotRewritten() {
    return u"\nこのファイルは、読み込めるようになるまで書き換えません。"_s;
}

// Where the practice log's failures are kept track of; the file's own name may differ in case.
QString PracticeLogPath(const QString& dataDir) {
    return DataPath(dataDir, u"PastE.log"_s);
}

// Added to the message of a damaged file: the newest backup that the same reader accepts.
QString GoodCopyNote(const QString& dataDir, const QString& name,
                     const std::function<bool(const QString& backupDir)>& reads) {
    const QString copy = NewestGoodBackup(dataDir, name, reads);
    if (copy.isEmpty())
        return {};
    return u"\n読み込める最新のバックアップは「%1」です。"_s.arg(QDir::toNativeSeparators(copy));
}

} // namespace

Program::Program(QString dataDir, const Clock& clock)
    : m_dataDir(std::move(dataDir)), m_clock(clock), m_words(&WordList(0)), m_unsaved(m_dataDir) {
    // A program starts on the built-in sets; StartUp takes up the list in use, if any.
    ::UseOwnList({}, {});
}

Program::~Program() {
    AwaitBackup();
    ::UseOwnList({}, {});
}

QStringList Program::AwaitBackup() {
    if (m_backupFinish.joinable())
        m_backupFinish.join();
    return std::exchange(m_backupFailure, {});
}

QStringList Program::RepairedFiles() {
    QStringList files{u"ComEW.pql"_s};
    for (const char* prefix : {"Time", "Dtld", "Bptn", "Poor"}) {
        for (int set = 0; set < WordSetCount; ++set)
            files << QString::fromLatin1(prefix) + WordSetInfoOf(set).Suffix + u".log"_s;
    }
    files << u"PastE.log"_s;
    for (int set = 0; set < WordSetCount; ++set)
        files << u"EW単語帳/Word"_s + WordSetInfoOf(set).Suffix + u".txt"_s;
    files << u"EW単語帳/辞書URL.txt"_s;
    return files;
}

void Program::RemoveInterruptedSaves() const {
    const QDir folder(m_dataDir);
    for (const QString& sub : {QString(), u"EWTOP99"_s, u"EW単語帳"_s})
        RemoveLeftoverTemporaries(folder.filePath(sub));
}

QStringList Program::StartUp() {
    QStringList messages;
    // The single-instance lock is held: no save of ours is in progress.
    RemoveInterruptedSaves();
    // Before anything of today is written, so that the copies are the files as yesterday left them.
    PendingBackup pending;
    const BackupResult backup = CopyDailyBackup(m_dataDir, m_clock.Today(),
                                                RepairedFiles() + OwnListBackupFiles(m_dataDir), &pending);
    for (const QString& name : RepairedFiles()) {
        const QString path = DataPath(m_dataDir, name);
        if (IsReadOnly(path) && !ClearReadOnly(path))
            messages << u"読み取り専用を解除できませんでした。\n"_s + QDir::toNativeSeparators(path);
    }
    for (const QString& folder : {kHistoryFolder, kStartupLogFolder}) {
        if (!QDir(m_dataDir).mkpath(folder))
            messages << u"フォルダを作成できませんでした。\n"_s +
                            QDir::toNativeSeparators(DataPath(m_dataDir, folder));
    }

    m_startupDate = Format(m_clock.Today(), u"mmm.dd.yy"_s);
    m_startupTime = Format(m_clock.TimeOfDay(), u"hh:nn:ss"_s);
    m_startupClock = m_clock.SecondsSinceMidnight();

    SettingsLoad load = LoadSettings(m_dataDir);
    m_settings = load.Values;
    m_settingsReadable = load.Readable;
    if (!load.Problem.isEmpty()) {
        const QString note = GoodCopyNote(m_dataDir, u"ComEW.pql"_s, [](const QString& backupDir) {
            const SettingsLoad copy = LoadSettings(backupDir);
            return copy.Readable && copy.Problem.isEmpty();
        });
        messages << (load.Readable ? load.Problem : load.Problem + NotRewritten()) + note;
    }
    ApplySettingsDefaults(m_settings);
    // The own list in use at the last shutdown, when it can still be used.
    if (const QString name = CurrentOwnListName(m_dataDir); !name.isEmpty()) {
        QString error;
        if (!UseOwnList(name, &error))
            messages << error;
    }

    messages << ResetData();
    const float choice = m_ranking[RankingSlot::Countdown].Laps[0];
    m_countdownChoice = (choice == 0 || choice == 1 || choice == 2) ? static_cast<int>(choice) : 3;

    // A file left out of the backup that start-up could not read either is told once, by its reader.
    QStringList backupProblems;
    for (const BackupProblem& problem : backup.Problems) {
        const QString shown = QDir::toNativeSeparators(problem.File);
        if (problem.File.isEmpty() || std::none_of(messages.begin(), messages.end(),
                                                   [&](const QString& m) { return m.contains(shown); }))
            backupProblems << problem.Message;
    }
    if (!backupProblems.isEmpty())
        messages.prepend((backup.Made ? u"今日のバックアップに含められなかったファイルがあります。\n"_s
                                      : u"今日のバックアップを作成できませんでした。\n"_s) +
                         backupProblems.join(QLatin1Char('\n')));
    // The copies are made; proving them on the disk need not hold up the window.
    if (!pending.Temporary.isEmpty()) {
        m_backupFinish = std::thread([this, pending] {
            QStringList problems;
            for (const BackupProblem& problem : FinishBackup(pending).Problems)
                problems << problem.Message;
            if (!problems.isEmpty())
                m_backupFailure << u"今日のバックアップを作成できませんでした。\n"_s +
                                       problems.join(QLatin1Char('\n'));
        });
    }
    return messages;
}

QStringList Program::StartupLaunches() const {
    QStringList targets;
    for (const TextSlot slot : StartupLaunchSlots) {
        // A settings file can come from someone else: opened without the user asking, a file, a
        // share or another program's scheme would do what its author chose. Web pages only.
        const QString& target = m_settings.Text(slot);
        if (IsWebAddress(target) && IsOpenableAddress(target))
            targets << target;
    }
    return targets;
}

int Program::CurrentSet() const {
    return OwnListInUse() ? OwnListSet : ValidWordSet(m_settings.CurrentSet);
}

void Program::SelectWordSet(int set) {
    m_settings.CurrentSet = static_cast<quint8>(ValidWordSet(set));
    if (OwnListInUse()) {
        ::UseOwnList({}, {});
        m_ownListName.clear();
        // Only a switch away from a list writes: a change between built-in sets writes nothing.
        SaveCurrentOwnListName(m_dataDir, QString(), nullptr);
    }
}

bool Program::UseOwnList(const QString& name, QString* error) {
    // The name may come from a hand-edited picorant.ini: it is looked up only as a plain file name.
    if (const QString problem = ListNameProblem(name); !problem.isEmpty()) {
        *error = u"自分の単語リスト「%1」は使えません。\n%2"_s.arg(name, problem);
        return false;
    }
    const QString path = OwnListPath(m_dataDir, name);
    const QFileInfo info(path);
    const OwnWordList list = ReadOwnWordList(path);
    if (!list.Usable()) {
        *error = u"自分の単語リスト「%1」は使えません。\n%2"_s.arg(name, list.Problem);
        return false;
    }
    OwnListChoice choice;
    if (!RegisterOwnList(m_dataDir, name, &choice, error))
        return false;
    ::UseOwnList(OwnListInfo(name, choice.Number, OwnListPalette[std::size_t(choice.Colour)]), list.Entries);
    m_ownListName = name;
    m_ownListModified = info.lastModified();
    m_ownListSize = info.size();
    return SaveCurrentOwnListName(m_dataDir, name, error);
}

bool Program::RefreshOwnList(QString* error) {
    if (!OwnListInUse())
        return true;
    const QFileInfo info(OwnListPath(m_dataDir, m_ownListName));
    if (info.exists() && info.lastModified() == m_ownListModified && info.size() == m_ownListSize)
        return true;
    const OwnWordList list = ReadOwnWordList(info.filePath());
    if (!list.Usable()) {
        *error = u"自分の単語リスト「%1」は使えません。\n%2"_s.arg(m_ownListName, list.Problem);
        return false;
    }
    ::UseOwnList(WordSetInfoOf(OwnListSet), list.Entries);
    m_words = &WordList(OwnListSet);
    m_ownListModified = info.lastModified();
    m_ownListSize = info.size();
    return true;
}

QStringList Program::Untold(const QStringList& problems) {
    QStringList untold;
    for (const QString& problem : problems) {
        if (!m_toldProblems.contains(problem)) {
            m_toldProblems << problem;
            untold << problem;
        }
    }
    return untold;
}

QStringList Program::ResetData() {
    // The damaged-file notes below look into the backups.
    QStringList messages = AwaitBackup();
    const int set = CurrentSet();
    m_words = &WordList(set);
    if (set != m_toldSet) {
        m_toldSet = set;
        m_toldProblems.clear();
    }

    QString error;
    // A file whose last save failed holds less than memory does: what is held stands for it.
    if (const QByteArray* held = m_unsaved.HeldFile(DataPath(m_dataDir, RankingFileName(set)))) {
        m_ranking = ParseRanking(*held);
        m_rankingReadable = true;
    } else {
        m_rankingReadable = ReadRankingFile(m_dataDir, set, &m_ranking, &error);
    }
    if (!m_rankingReadable) {
        m_ranking = RankingTable{};
        messages << error +
                        GoodCopyNote(m_dataDir, RankingFileName(set),
                                     [set](const QString& backupDir) {
                                         RankingTable copy;
                                         return ReadRankingFile(backupDir, set, &copy, nullptr);
                                     }) +
                        u"\nこのファイルが読み込めるようになるまで、この単語セットの練習には"
                        "順位をつけず、ランキングと詳細記録のファイルも書き換えません。"_s;
    }
    if (const QByteArray* held = m_unsaved.HeldFile(DataPath(m_dataDir, DetailFileName(set)))) {
        m_details = ParseDetails(*held);
        m_detailsReadable = true;
    } else {
        m_detailsReadable = ReadDetailFile(m_dataDir, set, &m_details, &error);
    }
    if (!m_detailsReadable) {
        m_details = RunDetails{};
        messages << error + NotRewritten() +
                        GoodCopyNote(m_dataDir, DetailFileName(set), [set](const QString& backupDir) {
                            RunDetails copy;
                            return ReadDetailFile(backupDir, set, &copy, nullptr);
                        });
    }

    if (m_ranking[0].Time == 0) {
        for (int slot = 0; slot < RankedSlots; ++slot)
            m_ranking[slot].Time = EmptyRankTime;
    }
    for (const int slot : {RankingSlot::BestLaps, RankingSlot::BestLaps + 1}) {
        if (m_ranking[slot].Laps[0] == 0) {
            for (int i = 0; i < 5; ++i)
                m_ranking[slot].Laps[i] = EmptyBestLap;
        }
    }
    // A negative, absurd or damaged stored target counts as none.
    SetTarget(StoredTarget(m_ranking[RankingSlot::Target].Laps[0], m_ranking[RankingSlot::Target].Laps[1]));
    m_lastName = m_ranking[RankingSlot::LastName].Name;

    // The log in memory is ahead of the file while its save fails.
    if (!m_unsaved.Holds(PracticeLogPath(m_dataDir)))
        m_practiceLogReadable = LoadPracticeLog(m_dataDir, &m_practiceLog, &error);
    if (!m_practiceLogReadable) {
        m_practiceLog = PracticeLog{};
        messages << error + NotRewritten() +
                        GoodCopyNote(m_dataDir, u"PastE.log"_s, [](const QString& backupDir) {
                            PracticeLog copy;
                            return LoadPracticeLog(backupDir, &copy, nullptr);
                        });
    }
    return Untold(messages);
}

QStringList Program::LogPracticeDay(float time, const QString& dateText, int insertPos) {
    // The practice log keeps the four built-in sets only.
    if (!m_practiceLogReadable || CurrentSet() == OwnListSet)
        return {};
    UpdatePracticeLog(m_practiceLog, CurrentSet(), time, dateText, insertPos);
    return SavePracticeLog();
}

QStringList Program::SavePracticeLog() {
    QString error;
    if (!WritePracticeLog(m_dataDir, m_practiceLog, &error))
        return m_unsaved.Failed(PracticeLogPath(m_dataDir), error);
    m_unsaved.Saved(PracticeLogPath(m_dataDir));
    return {};
}

QStringList Program::AddPairTimes(const RunDetail& run) {
    return m_unsaved.AddPairTimes(CurrentSet(), run);
}

QStringList Program::AddWeakWords(const RunDetail& run, const std::array<qint32, WordSlotCount>& wordIndex) {
    return m_unsaved.AddWeakWords(CurrentSet(), run, wordIndex);
}

QStringList Program::LogFinishedRun(const TopRecord& run, const InsertResult& result) {
    const HistoryAppend entry = FinishedRunAppend(m_dataDir, m_clock.Today(), m_clock.TimeOfDay(),
                                                  CurrentSet(), run, result, m_counters);
    return m_unsaved.AppendLine(entry.Path, entry.Line);
}

QStringList Program::LogAbortedRun(float elapsed, const std::array<float, 8>& laps) {
    const std::optional<HistoryAppend> entry =
        AbortedRunAppend(m_dataDir, m_settings.SaveAborted, m_clock.Today(), m_clock.TimeOfDay(),
                         CurrentSet(), elapsed, laps, m_counters);
    return entry ? m_unsaved.AppendLine(entry->Path, entry->Line) : QStringList();
}

QStringList Program::ShutDown() {
    QStringList messages = AwaitBackup();
    QString error;
    if (!AppendStartupLog(m_dataDir, m_startupDate, m_startupTime, m_startupClock, m_clock.Today(),
                          m_clock.TimeOfDay(), m_clock.SecondsSinceMidnight(), m_counters,
                          m_settings.SaveAborted, &error))
        messages << error;
    if (!DeleteDetailText(m_dataDir))
        messages << u"ファイルを削除できませんでした。\n"_s +
                        QDir::toNativeSeparators(DataPath(m_dataDir, u"Detail.txt"_s));
    return messages;
}

QStringList Program::SaveRecords(int windowTopTwips, int windowLeftTwips) {
    QStringList messages;
    TopRecord& target = m_ranking[RankingSlot::Target];
    target.Laps[0] = m_targetPerLap;
    target.Laps[1] = static_cast<float>(m_targetKind);
    target.Misses = 0;
    target.Laps[4] = 100;
    m_ranking[RankingSlot::LastName].Name = m_lastName;
    m_ranking[RankingSlot::Countdown].Laps[0] = static_cast<float>(m_countdownChoice);
    m_settings.WindowTop = windowTopTwips;
    m_settings.WindowLeft = windowLeftTwips;

    const int set = CurrentSet();
    const QString rankingPath = DataPath(m_dataDir, RankingFileName(set));
    const QString detailPath = DataPath(m_dataDir, DetailFileName(set));
    // A file that could not be read is never replaced: its records may still be there. The
    // user was told so when it was read.
    if (m_rankingReadable)
        messages << m_unsaved.SaveFile(rankingPath, SerializeRanking(m_ranking));
    // Details are kept by rank: without the ranking they could replace a best run's keystrokes.
    if (m_rankingReadable && m_detailsReadable)
        messages << m_unsaved.SaveFile(detailPath, SerializeDetails(m_details));
    if (m_settingsReadable) {
        const QString settingsPath = DataPath(m_dataDir, u"ComEW.pql"_s);
        if (QString error; !WriteSettingsFile(m_dataDir, m_settings, &error))
            messages << m_unsaved.Failed(settingsPath, error);
        else
            m_unsaved.Saved(settingsPath);
    }
    // Other sets' files held since a change of set.
    messages << m_unsaved.SaveHeldFiles({rankingPath, detailPath});
    return messages;
}

QStringList Program::SaveAtShutDown(int windowTopTwips, int windowLeftTwips) {
    SaveRecords(windowTopTwips, windowLeftTwips);
    if (m_practiceLogReadable && m_unsaved.Holds(PracticeLogPath(m_dataDir)))
        SavePracticeLog();
    m_unsaved.SaveHeldAdditions();
    return m_unsaved.Failures();
}

void Program::SetCountdownSeconds(int seconds) {
    switch (seconds) {
    case 3:
        m_countdownChoice = 0;
        break;
    case 2:
        m_countdownChoice = 1;
        break;
    case 1:
        m_countdownChoice = 2;
        break;
    default:
        m_countdownChoice = 3;
        break;
    }
}

int Program::CountdownBase() const {
    return 4 - m_countdownChoice;
}

RunOptions Program::CurrentRunOptions() const {
    RunOptions options;
    options.MissLimit = m_settings.Number(NumberSlot::MissLimit);
    options.BackSpaceMode = m_settings.BackSpaceMode;
    options.MissSoundOff = m_settings.MissSoundOff;
    options.CountdownBase = CountdownBase();
    return options;
}

float Program::TotalOf(const std::array<float, 8>& laps) {
    float total = 0;
    for (const float lap : laps)
        total += lap;
    return total;
}
