// What READY checks and starts: the guard against Caps Lock and input methods, and the
// letter-pair drill switch.

#include "ui/frmMain.h"

#include "app/ExtraSettings.h"
#include "ui/GuardNotice.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

void frmMain::UseKeyboardState(KeyboardState& keyboard) {
    m_guardNotice->UseKeyboardState(keyboard);
}

void frmMain::AddGuardItem(QMenu& menu) {
    m_guardAction = menu.addAction(u"CapsLock・日本語入力を確認する(&J)"_s);
    m_guardAction->setCheckable(true);
    const bool on = ExtraSettings::Load(m_program.DataDir()).KeyboardGuard;
    m_guardAction->setChecked(on);
    m_guardNotice->SetOn(on);
    connect(m_guardAction, &QAction::triggered, this, &frmMain::SetKeyboardGuard);
}

void frmMain::SetKeyboardGuard(bool on) {
    m_guardNotice->SetOn(on);
    QString error;
    if (!ExtraSettings::SaveSwitch(m_program.DataDir(), ExtraSettings::Switch::KeyboardGuard, on, &error))
        MessageBox::Show(this, error);
}

void frmMain::SetPairDrill(bool on) {
    if (m_session->Phase() != RunPhase::Idle) {
        m_drillAction->setChecked(m_session->PairDrillOn()); // a run keeps the kind it started as
        return;
    }
    m_session->SetPairDrill(on);
    m_drillAction->setChecked(on);
    ResetPractice();
}
