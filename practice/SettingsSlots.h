#pragma once

#include <QtGlobal>

#include <array>
#include <string_view>

// Who keeps what in the 200 number slots and 200 text slots of "ComEW.pql". Number slot i and
// text slot i are neighbours in the file but unrelated, so each kind has its own index type: a
// text slot cannot index the numbers. Slots not named here are nobody's and are written back as
// read.

constexpr int SettingsSlotCount = 200;

enum class NumberSlot : int {
    EntryKind = 0,       // record entry: 1 an update, 0 a new participant
    MissLimit = 1,       // the run's miss limit, 0 to 99
    HistoryFilter = 2,   // daily history: 0 all sets, 1 the current set
    HistorySort = 3,     // daily history: 0 time of day descending, 1 ascending, 2 by total
    StartupLogOrder = 4, // start-up log: the list's order
    GraphMode = 5,       // record detail: 0 hidden, 1 curve graph, 2 speed bars
    SpeedUnit = 6,       // record detail: 1 seconds per keystroke, 0 keystrokes per second
    HideElapsed = 11,    // 0 the elapsed time shows during a run, other hides it
    HideLaps = 12,       // the same for the lap times
    HideMisses = 13,     // the same for the miss count
    Stability = 101,     // record detail: 1 shows the stability percentages
    SizeStep = 102,      // 1 largest to 5 smallest
    CompactMode = 103,   // 0 normal, 1 compact
    // The show-window codes of the start-up launches of the same index: kept as read.
    LaunchShow1 = 193,
    LaunchShow2 = 194,
    LaunchShow3 = 195,
    LaunchShow4 = 196,
    LaunchShow5 = 197,
    WordBookPosition = 199, // word book: the chosen dictionary's list position
};

enum class TextSlot : int {
    EntryName = 0,      // record entry: the handle name
    FontName = 1,       // the character cells' font
    FontBold = 2,       // "True" or "False", together with the font name
    RankInScratch = 10, // emptied whenever the rank-in dialog opens; nothing reads it
    // Web pages opened at start-up; empty for none.
    Launch1 = 193,
    Launch2 = 194,
    Launch3 = 195,
    Launch4 = 196,
    Launch5 = 197,
    CurrentSummary = 198,   // web ranking: the last current-position summary of the memo
    ReachableSummary = 199, // web ranking: the last reachable-position summary
};

constexpr std::array<TextSlot, 5> StartupLaunchSlots{TextSlot::Launch1, TextSlot::Launch2, TextSlot::Launch3,
                                                     TextSlot::Launch4, TextSlot::Launch5};

// The window or feature that writes a slot.
enum class SlotOwner {
    RecordEntry,
    MissLimitDialog,
    DailyHistory,
    StartupLog,
    RecordDetail,
    DisplayOptions,
    MainWindow,
    StartupLaunch,
    WordBook,
    RankInDialog,
    WebRanking,
};

// Default: what start-up puts into an unset slot (ApplySettingsDefaults); zero or empty where
// the all-zero record is the default.
struct NumberSlotUse {
    NumberSlot Slot;
    SlotOwner Owner;
    qint32 Default = 0;
};

struct TextSlotUse {
    TextSlot Slot;
    SlotOwner Owner;
    std::u16string_view Default = {};
};

// Every enumerator above has its row here.
constexpr std::array NumberSlotUses{
    NumberSlotUse{NumberSlot::EntryKind, SlotOwner::RecordEntry},
    // 99 on the first start only: 0 is a choice.
    NumberSlotUse{NumberSlot::MissLimit, SlotOwner::MissLimitDialog, 99},
    NumberSlotUse{NumberSlot::HistoryFilter, SlotOwner::DailyHistory},
    NumberSlotUse{NumberSlot::HistorySort, SlotOwner::DailyHistory},
    NumberSlotUse{NumberSlot::StartupLogOrder, SlotOwner::StartupLog},
    NumberSlotUse{NumberSlot::GraphMode, SlotOwner::RecordDetail},
    NumberSlotUse{NumberSlot::SpeedUnit, SlotOwner::RecordDetail},
    NumberSlotUse{NumberSlot::HideElapsed, SlotOwner::DisplayOptions},
    NumberSlotUse{NumberSlot::HideLaps, SlotOwner::DisplayOptions},
    NumberSlotUse{NumberSlot::HideMisses, SlotOwner::DisplayOptions},
    NumberSlotUse{NumberSlot::Stability, SlotOwner::RecordDetail},
    NumberSlotUse{NumberSlot::SizeStep, SlotOwner::MainWindow, 4},
    NumberSlotUse{NumberSlot::CompactMode, SlotOwner::MainWindow},
    NumberSlotUse{NumberSlot::LaunchShow1, SlotOwner::StartupLaunch},
    NumberSlotUse{NumberSlot::LaunchShow2, SlotOwner::StartupLaunch},
    NumberSlotUse{NumberSlot::LaunchShow3, SlotOwner::StartupLaunch},
    NumberSlotUse{NumberSlot::LaunchShow4, SlotOwner::StartupLaunch},
    NumberSlotUse{NumberSlot::LaunchShow5, SlotOwner::StartupLaunch},
    NumberSlotUse{NumberSlot::WordBookPosition, SlotOwner::WordBook},
};

constexpr std::array TextSlotUses{
    TextSlotUse{TextSlot::EntryName, SlotOwner::RecordEntry},
    TextSlotUse{TextSlot::FontName, SlotOwner::MainWindow, u"ＭＳ ゴシック"},
    // Set with the font name when that is empty, whatever it held.
    TextSlotUse{TextSlot::FontBold, SlotOwner::MainWindow, u"True"},
    TextSlotUse{TextSlot::RankInScratch, SlotOwner::RankInDialog},
    TextSlotUse{TextSlot::Launch1, SlotOwner::StartupLaunch},
    TextSlotUse{TextSlot::Launch2, SlotOwner::StartupLaunch},
    TextSlotUse{TextSlot::Launch3, SlotOwner::StartupLaunch},
    TextSlotUse{TextSlot::Launch4, SlotOwner::StartupLaunch},
    TextSlotUse{TextSlot::Launch5, SlotOwner::StartupLaunch},
    TextSlotUse{TextSlot::CurrentSummary, SlotOwner::WebRanking},
    TextSlotUse{TextSlot::ReachableSummary, SlotOwner::WebRanking},
};

// One owner per slot, and every slot inside the file.
template <typename Use, std::size_t N> constexpr bool OneOwnerEach(const std::array<Use, N>& uses) {
    for (std::size_t i = 0; i < N; ++i) {
        const int slot = int(uses[i].Slot);
        if (slot < 0 || slot >= SettingsSlotCount)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (int(uses[j].Slot) == slot)
                return false;
        }
    }
    return true;
}
static_assert(OneOwnerEach(NumberSlotUses));
static_assert(OneOwnerEach(TextSlotUses));

// A slot's row, found while compiling: a slot without one does not build.
consteval NumberSlotUse UseOf(NumberSlot slot) {
    for (const NumberSlotUse& use : NumberSlotUses) {
        if (use.Slot == slot)
            return use;
    }
    throw "a number slot without its row";
}

consteval TextSlotUse UseOf(TextSlot slot) {
    for (const TextSlotUse& use : TextSlotUses) {
        if (use.Slot == slot)
            return use;
    }
    throw "a text slot without its row";
}
