#pragma once

#include <QByteArray>
#include <QString>

#include <array>

constexpr int SettingsSlotCount = 200;
constexpr int SettingsItemCount = 418;
constexpr int LegacySettingsItemCount = 13;
// The most a settings file of `items` lines is read for: every line a text of the longest length
// a record file can hold and its line end. More is damage, and never read.
constexpr qint64 MaxSettingsFileBytes(int items = SettingsItemCount) {
    return qint64(items) * (0xFFFF + 2);
}

// Number slots with a fixed owner.
namespace Slot {
constexpr int MissLimit = 1;
constexpr int HideElapsed = 11;
constexpr int HideLaps = 12;
constexpr int HideMisses = 13;
constexpr int SizeStep = 102;
constexpr int CompactMode = 103;
constexpr int FirstLaunch = 193;
constexpr int LastLaunch = 197;
// Text slots.
constexpr int FontName = 1;
constexpr int FontBold = 2;
constexpr int RankInScratch = 10;
} // namespace Slot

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
