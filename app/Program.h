#pragma once

#include "app/UnsavedRecords.h"
#include "practice/RunEngine.h"
#include "practice/Settings.h"
#include "practice/Targets.h"
#include "records/DetailFile.h"
#include "records/History.h"
#include "records/PracticeLog.h"
#include "records/RankingFile.h"
#include "records/RankingRules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <thread>

class Clock;

// The program-wide state that the main window owns, and the steps of start-up, reset,
// save and shutdown that touch no window. Every step that fails to read or write a file
// reports a message for a message box and loses nothing.
class Program {
public:
    Program(QString dataDir, const Clock& clock);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const QString& DataDir() const { return m_dataDir; }

    // Start-up steps that touch no window: repair read-only files, create the folders,
    // record the start-up time, load the settings with their defaults, read the ranking
    // and detail files of the saved set. Returns the messages to show, in order.
    QStringList StartUp();

    // Waits until the day's backup begun at start-up is on the disk under its date. Returns its
    // failure, once. The steps that look into the backups wait here first.
    QStringList AwaitBackup();

    // The data half of ResetPractice: the current set's words, ranking and detail files,
    // the empty-table rules and the last name. Returns messages to show.
    QStringList ResetData();

    // False when the current set's ranking file exists but could not be read: its runs are
    // then neither ranked nor saved, and its ranking and detail files stay as they are.
    bool RankingReadable() const { return m_rankingReadable; }

    // Stores the set and leaves the reset to the caller; an own list in use is put aside.
    void SelectWordSet(int set);
    // An own word list from the folder "自分の単語" in place of the set (OwnListSet), numbered and
    // kept in picorant.ini as the list in use; the reset is the caller's. False with the reason
    // when the list cannot be used: the set stays as it was.
    bool UseOwnList(const QString& name, QString* error);
    // Reads the list in use again when its file changed since it was read. False with the reason
    // when it can no longer be used; the list then stays as it was read last.
    bool RefreshOwnList(QString* error);
    const QString& OwnListName() const { return m_ownListName; }

    // Writes the ranking, run detail and settings files, and the ranking and detail files of
    // other sets whose saves failed before. Returns the messages to show.
    // A file whose save failed keeps its records in memory (a reset does not read it back) until
    // a later save goes through; its failure is said once, not at every later save.
    QStringList SaveRecords(int windowTopTwips, int windowLeftTwips);
    // The last save: SaveRecords and every save still held. Returns the failure of every file
    // left short of its records, said before or not: nothing saves them later.
    QStringList SaveAtShutDown(int windowTopTwips, int windowLeftTwips);

    // Adds the finished run to the current set's letter-pair and weak-word files, after the runs
    // held for them. Returns the messages to show.
    QStringList AddPairTimes(const RunDetail& run);
    QStringList AddWeakWords(const RunDetail& run, const std::array<qint32, WordSlotCount>& wordIndex);

    // Counts the finished run of `time` into the day `dateText` of the practice log and writes
    // the log. A log that could not be read is left alone. Returns the messages to show.
    QStringList LogPracticeDay(float time, const QString& dateText, int insertPos);

    // The finished-run line of the daily history, counted for the start-up log.
    QStringList LogFinishedRun(const TopRecord& run, const InsertResult& result);
    // The aborted-run line of the daily history, when the options ask for it.
    QStringList LogAbortedRun(float elapsed, const std::array<float, 8>& laps);

    // Once, while records that could not be saved wait in memory: the note that says so.
    QStringList UnsavedNote() { return m_unsaved.Note(); }

    // The last steps before the program ends, after the final SaveRecords: the start-up log
    // line and the removal of "Detail.txt". Returns the messages to show.
    QStringList ShutDown();

    Settings& Options() { return m_settings; }
    const Settings& Options() const { return m_settings; }
    int CurrentSet() const;
    const QStringList& CurrentWords() const { return *m_words; }
    RankingTable& Ranking() { return m_ranking; }
    RunDetails& Details() { return m_details; }
    QString& LastName() { return m_lastName; }
    // Where the latest finished run went in the ranking.
    InsertResult& LatestInsert() { return m_latestInsert; }
    RunCounters& Counters() { return m_counters; }
    const PracticeLog& PracticeDays() const { return m_practiceLog; }

    // The countdown choice kept in the ranking file: 0 = 3 s, 1 = 2 s, 2 = 1 s, 3 = none.
    int CountdownChoice() const { return m_countdownChoice; }
    void SetCountdownSeconds(int seconds);
    int CountdownBase() const;
    RunOptions CurrentRunOptions() const;

    // Target seconds per lap and kind, kept in ranking slot 100.
    float TargetPerLap() const { return m_targetPerLap; }
    int TargetKind() const { return m_targetKind; }
    Target CurrentTarget() const { return {m_targetPerLap, m_targetKind}; }
    void SetTarget(const Target& target) {
        m_targetPerLap = target.PerLap;
        m_targetKind = target.Mode;
    }

    QString StartupDate() const { return m_startupDate; }
    QString StartupTime() const { return m_startupTime; }
    double StartupClock() const { return m_startupClock; }

    // Sum of the eight laps in single precision: the run's time everywhere.
    static float TotalOf(const std::array<float, 8>& laps);

    // What the settings ask to open at start-up (text slots 193 to 197), in order: only web
    // pages; anything else is passed over without a word.
    QStringList StartupLaunches() const;

    // The 23 files whose read-only attribute start-up clears, in order.
    static QStringList RepairedFiles();

private:
    QStringList Untold(const QStringList& problems);
    QStringList SavePracticeLog();
    // Temporary files left when the program was killed in the middle of a save.
    void RemoveInterruptedSaves() const;

    QString m_dataDir;
    const Clock& m_clock;
    std::thread m_backupFinish;
    QStringList m_backupFailure; // written by m_backupFinish, read once it has been joined
    Settings m_settings;
    const QStringList* m_words;
    RankingTable m_ranking;
    RunDetails m_details;
    bool m_rankingReadable = true;
    bool m_detailsReadable = true;
    QString m_lastName;
    InsertResult m_latestInsert;
    RunCounters m_counters;
    PracticeLog m_practiceLog;
    bool m_practiceLogReadable = true;
    bool m_settingsReadable = true;
    // Read failures already told for the loaded set: a reset after each run must not repeat them.
    QStringList m_toldProblems;
    int m_toldSet = -1;
    int m_countdownChoice = 0;
    float m_targetPerLap = 0;
    int m_targetKind = 0;
    // What could not be saved yet, and which failures were said.
    UnsavedRecords m_unsaved;
    QString m_ownListName;
    QDateTime m_ownListModified;
    qint64 m_ownListSize = -1;
    QString m_startupDate;
    QString m_startupTime;
    double m_startupClock = 0;
};
