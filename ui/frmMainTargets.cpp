// The main window's targets, pace dots and key guide.

#include "ui/frmMain.h"

#include "ui/KeyGuid.h"
#include "ui/PaceDots.h"
#include "ui/TargetMenus.h"
#include "ui/TextStrip.h"

#include <QLabel>
#include <QMenu>

void frmMain::ApplyTarget(const Target& target) {
    // A target belongs to the set's ranking file: it is saved at once.
    m_program.SetTarget(target);
    ShowMessages(m_program.SaveRecords(WindowTopTwips(), WindowLeftTwips()));
    ResetPractice();
}

void frmMain::ShowTargetState() {
    const float best = m_program.Ranking()[0].Time;
    const TargetView view = ShowTarget(m_program.CurrentTarget(), best);
    m_program.SetTarget(view.Shown);
    m_targets->Show(view);
    m_targets->Offer(OfferTargets(best));
    m_target->setText(view.Label);
    m_target->setToolTip(view.ToolTip);
    m_target->setVisible(!m_compact && view.Shown.PerLap != 0);
}

void frmMain::AddTargetPopupItems(QMenu& popup) {
    popup.addMenu(m_targets->PopupMenu());
}

void frmMain::MovePaceDots(double elapsed, const MarkerPaces& paces) {
    if (m_compact) {
        const int cells = m_sizeStep <= 2 ? 26 : 25;
        const int first = m_strip->First();
        m_stripDots->Move(StripPaceDots(elapsed, paces, m_sizeStep, first, cells,
                                        m_strip->CellRect(first).left(), m_strip->CellRect(first).width()));
    } else {
        m_gridDots->Move(GridPaceDots(elapsed, paces, m_sizeStep));
    }
}

void frmMain::PlacePaceLayers() {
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
        m_guideAction->setText(QStringLiteral("キーのガイドを閉じる(&G)"));
    }
    activateWindow();
}

void frmMain::PlaceGuide() {
    // Over the lower thin bar; the compact window has none, so just under its client area.
    const double barTop = m_compact ? CompactLayout::ForStep(m_sizeStep).ClientHeight()
                                    : MainLayout::ForStep(m_sizeStep).Places[MainLayout::BottomBar].Top;
    m_guide->PlaceOver(frameGeometry(), m_frame, barTop);
}
