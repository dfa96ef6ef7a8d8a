// The main window's targets, pace dots, ghost and key guide.

#include "ui/frmMain.h"

#include "analysis/Ghost.h"
#include "app/ExtraSettings.h"
#include "ui/KeyGuid.h"
#include "ui/MessageBox.h"
#include "ui/TargetMenus.h"
#include "ui/Widgets.h"
#include "ui/widgets/PaceDots.h"
#include "ui/widgets/TextGrid.h"
#include "ui/widgets/TextStrip.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

// Saving needs the window's position in twips, and any messages from saving are shown. The
// practice restarts so the next run uses the new target.
void frmMain::ApplyTarget(const Target& target) {
    // A target belongs to the set's ranking file: it is saved at once.
    m_program.SetTarget(target);
    ShowMessages(m_program.SaveRecords(WindowTopTwips(), WindowLeftTwips()));
    ResetPractice();
}

void frmMain::ShowTargetState() {
    // The best time is taken from the first ranking entry.
    const float best = m_program.Ranking()[0].Time;
    const TargetView view = ShowTarget(m_program.CurrentTarget(), best);
    // ShowTarget may adjust the current target, and the adjusted target is stored back.
    m_program.SetTarget(view.Shown);
    m_targets->Show(view);
    m_targets->Offer(OfferTargets(best));
    m_targets->OfferGhost(Ghost(m_program.Details()[1]).Available());
    m_target->setText(view.Label);
    m_target->setToolTip(view.ToolTip);
    // The target label is shown only in normal mode and only when PerLap is nonzero.
    m_target->setVisible(!m_compact && view.Shown.PerLap != 0);
}

void frmMain::AddTargetPopupItems(QMenu& popup) {
    popup.addMenu(m_targets->PopupMenu());
}

int frmMain::StripVisibleCells() const {
    // This must match the count set on the strip in ApplyCompactLayout, because the ghost and pace
    // dots test visibility against it.
    return m_sizeStep <= 2 ? 26 : 25;
}

void frmMain::SetGhost(bool on, bool lapDifference) {
    const bool wasOn = m_session->GhostOn();
    m_session->SetGhost(on, lapDifference);
    m_targets->ShowGhost(on, lapDifference);
    m_targets->OfferGhost(Ghost(m_program.Details()[1]).Available());
    QString error;
    // Exactly one switch is saved. If the on state changed, the Ghost switch is saved with the new
    // on state. Otherwise the lap-difference switch is saved; for example, with on staying true
    // and lapDifference flipping, only GhostLapDifference is written.
    const auto which = on != wasOn ? ExtraSettings::Switch::Ghost : ExtraSettings::Switch::GhostLapDifference;
    if (!ExtraSettings::SaveSwitch(m_program.DataDir(), which,
                                   which == ExtraSettings::Switch::Ghost ? on : lapDifference, &error))
        MessageBox::Show(this, error);
}

void frmMain::MoveGhost(int position) {
    // A position outside the run clears the ghost from both layers.
    if (position < 0 || position >= RunLength) {
        m_gridDots->MoveGhost(QRect());
        m_stripDots->MoveGhost(QRect());
    } else if (m_compact) {
        const int first = m_strip->First();
        // The ghost is drawn only inside the strip's visible window. For example, with first at 30
        // and 25 cells, positions 30 to 54 are drawn.
        const bool inView = position >= first && position < first + StripVisibleCells();
        m_stripDots->MoveGhost(inView ? m_strip->CellRect(position) : QRect());
    } else {
        // The layer covers the client area, the grid lies within it.
        m_gridDots->MoveGhost(m_grid->CellRect(position).translated(m_grid->pos()));
    }
}

void frmMain::ShowGhostLap(int lap, const QString& difference) {
    SetFittedText(*m_laps[std::size_t(lap)], u' ' + difference);
}

void frmMain::MovePaceDots(double elapsed, const MarkerPaces& paces) {
    if (m_compact) {
        const int cells = StripVisibleCells();
        const int first = m_strip->First();
        // The strip's dots are measured from the left edge and width of the first visible cell.
        m_stripDots->Move(StripPaceDots(elapsed, paces, m_sizeStep, first, cells,
                                        m_strip->CellRect(first).left(), m_strip->CellRect(first).width()));
    } else {
        m_gridDots->Move(GridPaceDots(elapsed, paces, m_sizeStep));
    }
}

void frmMain::PlacePaceLayers() {
    // Each layer covers its whole host and is raised above the host's other children.
    m_gridDots->setGeometry(m_client->rect());
    m_gridDots->raise();
    m_stripDots->setGeometry(m_strip->rect());
    m_stripDots->raise();
}

void frmMain::ToggleGuide() {
    if (m_guide->isVisible()) {
        m_guide->close();
    } else {
        m_guide->SetMissedOnly(m_program.Options().GuideMissedOnly);
        m_guide->ApplySize(m_sizeStep);
        PlaceGuide();
        m_guide->show();
        m_guideAction->setText(u"キーのガイドを閉じる(&G)"_s);
    }
    // The main window takes activation back after the guide opens or closes.
    activateWindow();
}

void frmMain::PlaceGuide() {
    // An embedded guide is not placed over the window.
    if (m_guide->Embedded())
        return;
    // Over the lower thin bar; the compact window has none, so just under its client area.
    const double barTop = m_compact ? CompactLayout::ForStep(m_sizeStep).ClientHeight()
                                    : MainLayout::ForStep(m_sizeStep).Places[MainLayout::BottomBar].Top;
    m_guide->PlaceOver(frameGeometry(), m_frame, barTop);
}
