/*
 * Builds three menus parented to the owner widget and turns their picks into signals. The bar menu
 * holds none, the best modes and every level; the popup holds none and the best modes; the third
 * menu holds the dot sizes. The bar and the popup each keep their own exclusive action group, and
 * Show checks both together so they show the same target. Levels live only in the bar:
 * single-letter ones directly on it, and each family's levels in a submenu. Offer enables items
 * and reveals at most one of the hidden level separators; the ghost pair is added to both menus
 * and driven by ShowGhost, then OfferGhost.
 */
#include "ui/TargetMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The design's captions, spaces included: they line the items up in the menu's face.
const QString BarNone = u"なし      　   (&N)"_s;
const QString PopupNone = u"なし(&N)"_s;
// Indexed by mode - 1, so entry 0 belongs to mode 1.
const std::array<QString, BestModeCount> BarBest = {u"自己ベスト　　(&K)"_s, u"ベスト(-)0.5秒(&1)"_s,
                                                    u"ベスト(-)1.0秒(&2)"_s, u"ベスト(-)2.0秒(&3)"_s};
const std::array<QString, BestModeCount> PopupBest = {u"自己ベスト(&K)"_s, u"ベスト(-)0.5秒(&1)"_s,
                                                      u"ベスト(-)1.0秒(&2)"_s, u"ベスト(-)2.0秒(&3)"_s};
const std::array<QString, LevelFamilyCount> FamilyCaptions = {
    u"レベル - Z   　(&Z)"_s, u"レベル - X   　(&X)"_s, u"レベル - S 　(&S)"_s};
const QString GhostCaption = u"ベストのゴースト(&O)"_s;
const QString GhostLapsCaption = u"ラップをゴーストとの差で表示(&L)"_s;

} // namespace

// Every menu is parented to the owner, not to this object, so the owner keeps them alive and adds
// them where they belong. The Build calls fill all the pointers that Show and Offer later use
// without null checks.
TargetMenus::TargetMenus(QWidget* owner) : QObject(owner), m_owner(owner) {
    BuildBar();
    BuildPopup();
    BuildDotSizes();
}

// A two-letter code such as ZS gets the caption key &S, while a single-letter code uses itself as
// the key; the two use different padding.
QString TargetMenus::LevelCaption(int level) {
    const QString code = LevelCode(level);
    // Two-letter codes take their second letter as the key, within their family's submenu.
    if (code.size() == 2)
        return u"レベル - "_s + code + u"   (&"_s + code.at(1) + u')';
    return u"レベル - "_s + code + u" 　(&"_s + code + u')';
}

// Each target item joins its menu's group; a QActionGroup is exclusive by default, so checking one
// item unchecks the group's other target items.
QAction* TargetMenus::AddCheckable(QMenu& menu, QActionGroup& group, const QString& caption) {
    QAction* action = menu.addAction(caption);
    action->setCheckable(true);
    group.addAction(action);
    return action;
}

void TargetMenus::BuildBar() {
    m_bar = new QMenu(u"目標設定(&M)"_s, m_owner);
    m_bar->setObjectName(u"TargetMenu"_s);
    m_barGroup = new QActionGroup(m_bar);
    m_barNone = AddCheckable(*m_bar, *m_barGroup, BarNone);
    connect(m_barNone, &QAction::triggered, this, &TargetMenus::NonePicked);
    // Modes run from 1 to BestModeCount so that the emitted value is the mode number itself; the
    // action is stored at mode - 1.
    for (int mode = 1; mode <= BestModeCount; ++mode) {
        QAction* action = AddCheckable(*m_bar, *m_barGroup, BarBest[std::size_t(mode - 1)]);
        connect(action, &QAction::triggered, this, [this, mode] { emit BestPicked(mode); });
        m_barBest[std::size_t(mode - 1)] = action;
    }

    // Z, X and S families in submenus, the single letters on the menu itself. A separator
    // waits, hidden, above every level item; at a family's first item it stands above the
    // family's submenu.
    for (int level = 0; level < LevelCount; ++level) {
        const int family = FamilyOf(level);
        // family is negative for a single-letter level, which goes straight onto the bar.
        const bool first = family >= 0 && level == FamilyFirstLevel[std::size_t(family)];
        QMenu* into = m_bar;
        // Later levels of a family go into the submenu made at that family's first level, so every
        // family's first level must come before its other levels.
        if (family >= 0 && !first)
            into = m_families[std::size_t(family)];
        // Level 0 gets no separator, which leaves m_separators[0] null; Offer skips that entry.
        if (level > 0) {
            m_separators[std::size_t(level)] = into->addSeparator();
            m_separators[std::size_t(level)]->setVisible(false);
        }
        // For a family's first level the separator was already added to the bar, so it sits above
        // the new submenu, and the level itself goes inside the submenu.
        if (first) {
            m_families[std::size_t(family)] = m_bar->addMenu(FamilyCaptions[std::size_t(family)]);
            into = m_families[std::size_t(family)];
        }
        QAction* action = AddCheckable(*into, *m_barGroup, LevelCaption(level));
        connect(action, &QAction::triggered, this, [this, level] { emit LevelPicked(level); });
        m_levels[std::size_t(level)] = action;
    }
    // Index 0 of the ghost arrays is the bar; BuildPopup uses index 1.
    AddGhostItems(*m_bar, 0);
}

void TargetMenus::AddGhostItems(QMenu& menu, int index) {
    // Beside the targets, not one of them: the ghost races along with any target or none.
    menu.addSeparator();
    // The ghost items belong to no group, so they toggle independently of the target. They stay
    // disabled until OfferGhost enables them.
    m_ghost[std::size_t(index)] = menu.addAction(GhostCaption);
    m_ghostLaps[std::size_t(index)] = menu.addAction(GhostLapsCaption);
    for (QAction* action : {m_ghost[std::size_t(index)], m_ghostLaps[std::size_t(index)]}) {
        action->setCheckable(true);
        action->setEnabled(false);
    }
    // triggered carries the new checked state, which the signals pass on as on.
    connect(m_ghost[std::size_t(index)], &QAction::triggered, this, &TargetMenus::GhostToggled);
    connect(m_ghostLaps[std::size_t(index)], &QAction::triggered, this, &TargetMenus::GhostLapsToggled);
}

// The popup has no level items: only none, the best modes and the ghost pair.
void TargetMenus::BuildPopup() {
    m_popup = new QMenu(u"目標設定(&M)"_s, m_owner);
    m_popup->setObjectName(u"PopupTargetMenu"_s);
    m_popupGroup = new QActionGroup(m_popup);
    m_popupNone = AddCheckable(*m_popup, *m_popupGroup, PopupNone);
    connect(m_popupNone, &QAction::triggered, this, &TargetMenus::NonePicked);
    for (int mode = 1; mode <= BestModeCount; ++mode) {
        QAction* action = AddCheckable(*m_popup, *m_popupGroup, PopupBest[std::size_t(mode - 1)]);
        connect(action, &QAction::triggered, this, [this, mode] { emit BestPicked(mode); });
        m_popupBest[std::size_t(mode - 1)] = action;
    }
    AddGhostItems(*m_popup, 1);
}

void TargetMenus::BuildDotSizes() {
    m_dotSizes = new QMenu(u"目標ドットサイズ設定(&M)"_s, m_owner);
    m_dotSizes->setObjectName(u"DotSizeMenu"_s);
    auto* group = new QActionGroup(m_dotSizes);
    // Sizes run from 1 to 5, taken from m_dotActions' length, with the digit itself as the
    // mnemonic; the group keeps the size exclusive.
    for (int pixels = 1; pixels <= int(m_dotActions.size()); ++pixels) {
        QAction* action = AddCheckable(*m_dotSizes, *group, u"%1 ピクセル(&%1)"_s.arg(pixels));
        connect(action, &QAction::triggered, this, [this, pixels] { emit DotSizePicked(pixels); });
        m_dotActions[std::size_t(pixels - 1)] = action;
    }
}

QAction* TargetMenus::BestAction(int mode, bool popup) const {
    // mode must be between 1 and BestModeCount, since it indexes at mode - 1.
    return (popup ? m_popupBest : m_barBest)[std::size_t(mode - 1)];
}

void TargetMenus::Show(const TargetView& view) {
    // Both groups are cleared first, so a view with an out-of-range mode and no level shows
    // nothing checked rather than the previous pick.
    for (QActionGroup* group : {m_barGroup, m_popupGroup}) {
        if (QAction* checked = group->checkedAction())
            checked->setChecked(false);
    }
    if (view.CheckedMode == 0) {
        m_barNone->setChecked(true);
        m_popupNone->setChecked(true);
    } else if (view.CheckedMode >= 1 && view.CheckedMode <= BestModeCount) {
        BestAction(view.CheckedMode, false)->setChecked(true);
        BestAction(view.CheckedMode, true)->setChecked(true);
    }
    // Levels share the bar's group, so checking one unchecks the bar's none or best item set just
    // above, while the popup keeps its mode check. For example, mode 2 with level 5 shows level 5
    // in the bar and best mode 2 in the popup.
    if (view.CheckedLevel >= 0 && view.CheckedLevel < LevelCount)
        m_levels[std::size_t(view.CheckedLevel)]->setChecked(true);
}

void TargetMenus::Offer(const TargetOffer& offer) {
    for (int level = 0; level < LevelCount; ++level) {
        m_levels[std::size_t(level)]->setEnabled(offer.LevelEnabled[std::size_t(level)]);
        if (QAction* separator = m_separators[std::size_t(level)])
            separator->setVisible(level == offer.SeparatorAbove);
    }
    for (int family = 0; family < LevelFamilyCount; ++family)
        m_families[std::size_t(family)]->menuAction()->setEnabled(offer.FamilyEnabled[std::size_t(family)]);
    for (int mode = 1; mode <= BestModeCount; ++mode) {
        // The same flag applies to the bar and the popup, so both offer the best modes alike.
        BestAction(mode, false)->setEnabled(offer.BestEnabled);
        BestAction(mode, true)->setEnabled(offer.BestEnabled);
    }
}

void TargetMenus::ShowGhost(bool on, bool lapDifference) {
    for (int i = 0; i < 2; ++i) {
        // Both copies are set directly, because the bar and popup items are separate actions with
        // no group linking them.
        m_ghost[std::size_t(i)]->setChecked(on);
        m_ghostLaps[std::size_t(i)]->setChecked(lapDifference);
    }
}

void TargetMenus::OfferGhost(bool available) {
    for (int i = 0; i < 2; ++i) {
        m_ghost[std::size_t(i)]->setEnabled(available);
        // The laps are shown against a ghost that runs.
        m_ghostLaps[std::size_t(i)]->setEnabled(available && m_ghost[std::size_t(i)]->isChecked());
    }
}

void TargetMenus::ShowDotSize(int pixels) {
    for (int i = 1; i <= int(m_dotActions.size()); ++i)
        m_dotActions[std::size_t(i - 1)]->setChecked(i == pixels);
}
