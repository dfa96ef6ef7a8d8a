#pragma once

#include <QString>

// The constants of the record entry's check number. The ranking's operator checks the number
// with the same values, so they are configuration, not code; the defaults are fixed.
struct CheckNumberConstants {
    quint64 Seed = 4241;
    // Odd, so that every step of the mixing keeps the inputs apart.
    quint64 Multiplier = 0x9E3779B97F4A7C15ULL;
    // The substitution of a group n is (n * SubstitutionStep + SubstitutionOffset) mod 100; the step
    // is coprime to 100 so that the substitution is a permutation of 0 to 99.
    int SubstitutionStep = 37;
    int SubstitutionOffset = 59;

    bool operator==(const CheckNumberConstants&) const = default;
};

// The progress chart's last choices, as the window left them.
struct ChartChoices {
    int Set = -1;         // 0 to 3; -1 the main window's set
    int Range = 1;        // 0 the last 30 days, 1 the last 90 days, 2 every day
    bool History = false; // every run of the daily history as a dot
    bool Drill = false;   // the letter-pair drill's runs as dots

    bool operator==(const ChartChoices&) const = default;
};

// Values beyond the settings file of the program ("ComEW.pql" keeps its exact layout): they live in
// "picorant.ini" in the data folder. A missing file or key gives the default; empty addresses mean
// "not configured".
struct ExtraSettings {
    QString EntryMailAddress;   // where the record entry is mailed to
    QString EntryPageAddress;   // the ranking's page for new participants
    QString RankingSiteAddress; // the ranking site's top page
    CheckNumberConstants CheckNumber;
    ChartChoices Chart;
    // The key heat map colours keys by mean time instead of miss rate.
    bool KeyHeatByTime = false;
    // READY first checks Caps Lock and the input method ([Keyboard] Guard). On unless turned
    // off: nobody looks for a setting against a mistake they do not know they make.
    bool KeyboardGuard = true;
    // The ghost of the set's best run races along during a run ([Ghost] On), and each lap display
    // shows the lap against the ghost's instead of the lap time ([Ghost] LapDifference).
    bool Ghost = false;
    bool GhostLapDifference = false;
    // The EDICT file the meanings of words come from ([Meanings] Dictionary); empty: the
    // system's own.
    QString MeaningsDictionary;
    // The weak-word practice speaks the chosen word ([Speech] Practice).
    bool SpeakPractice = true;

    bool operator==(const ExtraSettings&) const = default;

    static QString FileName(); // "picorant.ini"
    // A constant that does not make a valid rule (an even multiplier, a step not coprime to 100)
    // keeps its default.
    static ExtraSettings Load(const QString& dataDir);
    // False with a message naming the file when it could not be written.
    bool Save(const QString& dataDir, QString* error) const;
    // A menu's check mark writes its own key alone, leaving the file's other values as they are.
    enum class Switch { KeyboardGuard, Ghost, GhostLapDifference, SpeakPractice };
    static bool SaveSwitch(const QString& dataDir, Switch which, bool on, QString* error);
};

// Addresses are handed to the desktop, which would also start programs and open files: only
// "http://", "https://" and "mailto:" addresses with something after the scheme are opened.
bool IsOpenableAddress(const QString& address);
// The entry's mail address, as "mailto:" takes it: a name, one "@" and a domain with a dot, and
// nothing that would add a recipient or a header to the mail ("?", "&", ",", ";" and the like).
bool IsMailAddress(const QString& address);
