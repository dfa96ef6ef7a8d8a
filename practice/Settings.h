#pragma once

#include "practice/SettingsSlots.h"

#include <QByteArray>
#include <QString>

#include <array>

constexpr int SettingsItemCount = 418;
constexpr int LegacySettingsItemCount = 13;
// The most a settings file of `items` lines is read for: every line a text of the longest length
// a record file can hold and its line end. More is damage, and never read.
constexpr qint64 MaxSettingsFileBytes(int items = SettingsItemCount) {
    return qint64(items) * (0xFFFF + 2);
}

// The user's options and remembered choices: the items of "ComEW.pql" in file order.
struct Settings {
    QString Reserved1;
    bool Reserved2 = false;
    quint8 CurrentSet = 0;
    qint32 WindowTop = 0;
    qint32 WindowLeft = 0;
    bool Reserved6 = false;
    quint8 DotSize = 0;
    bool HideDetailAfterRun = false;
    bool GuideMissedOnly = false;
    bool MissSoundOff = false;
    quint8 Reserved11 = 0;
    bool MailerManual = false;
    float WeakMargin = 0;
    bool Initialised = false;
    bool SaveAborted = false;
    bool Top99ByDate = false;
    bool Reserved17 = false;
    bool BackSpaceMode = false;
    std::array<qint32, SettingsSlotCount> NumberSlots{};
    std::array<QString, SettingsSlotCount> TextSlots;

    // The file layer walks the arrays; everyone else names a slot of practice/SettingsSlots.h.
    qint32& Number(NumberSlot slot) { return NumberSlots[std::size_t(slot)]; }
    qint32 Number(NumberSlot slot) const { return NumberSlots[std::size_t(slot)]; }
    QString& Text(TextSlot slot) { return TextSlots[std::size_t(slot)]; }
    const QString& Text(TextSlot slot) const { return TextSlots[std::size_t(slot)]; }

    bool operator==(const Settings&) const = default;
};

struct SettingsParse {
    Settings Values;
    int ItemsRead = 0; // items whose line could be read
    QString Problem;   // empty when every expected item was read; else the lines concerned
};

// Reads up to itemCount items; what is missing or unreadable keeps its all-zero value.
// Item N is always line N, so a bad line costs only its own item.
SettingsParse ParseSettings(const QByteArray& fileBytes, int itemCount = SettingsItemCount);
// All 418 items, CR LF, code page 932.
QByteArray SerializeSettings(const Settings& settings);

struct SettingsLoad {
    Settings Values;
    QString Problem;      // a damaged file or a failed write, for a message box; empty when all went well
    bool Readable = true; // false when "ComEW.pql" exists but could not be read: never write it then
};

// Migrates "Common.pql" when present, else reads "ComEW.pql", else writes the all-zero record.
// A damaged "ComEW.pql" is read as far as it goes and left as it is until the next save.
SettingsLoad LoadSettings(const QString& dataDir);
bool WriteSettingsFile(const QString& dataDir, const Settings& settings, QString* error);

// The replacements of unset values that start-up makes in memory.
void ApplySettingsDefaults(Settings& settings);
