#pragma once

#include "practice/Targets.h"

#include <QObject>

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The target menus: "目標設定(&M)" of the menu bar with its 44 levels, the compact popup's
// "目標設定(&M)" with the best-based items, and the dot sizes of the option menu. The owner adds
// the three menus where they belong, shows what Targets computes and acts on the picks.
class TargetMenus final : public QObject {
    Q_OBJECT

public:
    explicit TargetMenus(QWidget* owner);

    QMenu* BarMenu() const { return m_bar; }
    QMenu* PopupMenu() const { return m_popup; }
    QMenu* DotSizeMenu() const { return m_dotSizes; }

    // Check marks of a target, in the menu bar and the popup.
    void Show(const TargetView& view);
    // Which items may be chosen, and the one separator line.
    void Offer(const TargetOffer& offer);
    // The ghost's two items, in the menu bar and the popup: their checks, and whether the set
    // has a best run to replay (the lap item also needs the ghost on). Show before Offer.
    void ShowGhost(bool on, bool lapDifference);
    void OfferGhost(bool available);
    // A size outside 1 to 5 leaves every size item unchecked.
    void ShowDotSize(int pixels);

    QAction* LevelAction(int level) const { return m_levels[std::size_t(level)]; }
    QMenu* FamilyMenu(int family) const { return m_families[std::size_t(family)]; }
    QAction* NoneAction(bool popup) const { return popup ? m_popupNone : m_barNone; }
    // Modes 1 to 4.
    QAction* BestAction(int mode, bool popup) const;
    // The line that can stand directly above a level's item (levels 1 to 43).
    QAction* SeparatorAbove(int level) const { return m_separators[std::size_t(level)]; }
    QAction* GhostAction(bool popup) const { return m_ghost[popup ? 1 : 0]; }
    QAction* GhostLapsAction(bool popup) const { return m_ghostLaps[popup ? 1 : 0]; }
    QAction* DotSizeAction(int pixels) const { return m_dotActions[std::size_t(pixels - 1)]; }

    static QString LevelCaption(int level);

signals:
    void LevelPicked(int level);
    void BestPicked(int mode);
    void NonePicked();
    void DotSizePicked(int pixels);
    void GhostToggled(bool on);
    void GhostLapsToggled(bool on);

private:
    void BuildBar();
    void BuildPopup();
    void BuildDotSizes();
    void AddGhostItems(QMenu& menu, int index);
    QAction* AddCheckable(QMenu& menu, QActionGroup& group, const QString& caption);

    QWidget* m_owner;
    QMenu* m_bar = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_dotSizes = nullptr;
    QActionGroup* m_barGroup = nullptr;
    QActionGroup* m_popupGroup = nullptr;
    QAction* m_barNone = nullptr;
    QAction* m_popupNone = nullptr;
    std::array<QAction*, BestModeCount> m_barBest{};
    std::array<QAction*, BestModeCount> m_popupBest{};
    std::array<QAction*, LevelCount> m_levels{};
    std::array<QMenu*, LevelFamilyCount> m_families{};
    std::array<QAction*, LevelCount> m_separators{}; // [0] stays empty: no line above ZS
    std::array<QAction*, 5> m_dotActions{};
    std::array<QAction*, 2> m_ghost{}; // menu bar, popup
    std::array<QAction*, 2> m_ghostLaps{};
};
