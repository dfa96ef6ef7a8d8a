#pragma once

#include "app/ExtraSettings.h"
#include "records/RankingFile.h"

#include <QString>

#include <array>

// The user's best records of the four word sets, as the entry for the web ranking reports them.
struct EntryRecord {
    std::array<float, 4> Times{};    // the best time of each set; 0 or above 998: none
    std::array<QString, 4> Dates;    // as stored with the best time
    std::array<qint32, 4> Markers{}; // the new-best marker each ranking keeps

    // From the four ranking tables in set order, as read from their files.
    static EntryRecord From(const std::array<RankingTable, 4>& tables);

    QString TimeText(int set) const; // "12.345", or "- " without a record
    QString SetLevel(int set) const; // the level of the time, or "-"
    QString OverallLevel() const;    // the level of the weighted mean, or "-" when a set lacks a time
    qint32 TotalPoints() const;      // the sum of the four sets' points
    QString AchievementDate() const; // the latest of the four dates
    qint64 MillisecondSum() const;   // sets without a scored time count 0
    bool HasRecord() const;          // at least one set has a time
};

// The check number the ranking's operator authenticates an entry by: three groups of 0 to 99
// written one after the other without leading zeros, so 3 to 6 digits.
QString CheckNumber(qint32 totalPoints, qint64 millisecondSum, const std::array<qint32, 4>& markers,
                    const CheckNumberConstants& constants);
QString CheckNumber(const EntryRecord& record, const CheckNumberConstants& constants);

inline const QString NoRecordText = QStringLiteral("記録がありません。");

// The preview the entry window shows: the entry's lines with the check number left out, or the
// no-record text.
QString EntryPreview(const EntryRecord& record, const QString& handleName);

// The first and last line of an entry.
QString EntryBanner(bool update);

// The text the user mails. mailAddress: appended on a line of its own when the user starts the
// mail program by hand (empty: the mail program is started with the address).
QString EntryText(const EntryRecord& record, const QString& handleName, bool update,
                  const QString& checkNumber, const QString& mailAddress = {});
