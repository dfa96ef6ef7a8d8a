/*
 * A modal dialog for editing the miss limit and the BackSpace mode held in a Settings object it
 * keeps by reference. The constructor scales every MissLayout place by the size step's factor and
 * fills the fields from the current settings. OK runs Confirm, which parses the limit text. A
 * rejected entry shows the parser's message in red, empties the box and keeps the dialog open. An
 * accepted entry writes both values and closes the dialog. Cancel closes it without touching the
 * settings.
 */
#include "ui/frmMiss.h"

#include "app/MissLimitInput.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {} // namespace

frmMiss::frmMiss(Settings& settings, int sizeStep, QWidget* parent) : QDialog(parent), m_settings(settings) {
    using namespace MissLayout;
    setObjectName(u"frmMiss"_s);
    setWindowTitle(u"ミス制限設定"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const double factor = Factor(sizeStep);
    setFont(Fonts::Interface(Places[Frame].FontPoints * factor));
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    // Each control's place is scaled by the same factor as the dialog's font and fixed size, so
    // the arrangement keeps its proportions at every step.
    auto place = [factor](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], factor)); };

    auto* frame = new QGroupBox(u"ミスできる回数の上限を設定します。"_s, this);
    place(*frame, Frame);
    m_info = new QLabel(u"0回 ～ 99回の間で設定してください。"_s, frame);
    m_info->setObjectName(u"lblInfo"_s);
    SetTextColour(*m_info, QColor(0, 0, 128));
    place(*m_info, Info);
    m_limit = new QLineEdit(QString::number(settings.Number(NumberSlot::MissLimit)), frame);
    m_limit->setObjectName(u"txtLimit"_s);
    place(*m_limit, LimitBox);
    auto* unit = new QLabel(u"回"_s, frame);
    place(*unit, Unit);
    auto* fallback = new QLabel(u"デフォルトは 99回です。"_s, frame);
    place(*fallback, Default);

    m_backSpace = new QCheckBox(u"ミスした時 [BackSpace] を使用します。"_s, this);
    m_backSpace->setObjectName(u"chkBackSpace"_s);
    m_backSpace->setChecked(settings.BackSpaceMode);
    place(*m_backSpace, BackSpaceBox);

    // Enter means OK wherever the focus is; Esc cancels (QDialog's own keys).
    const auto [ok, cancel] = NewOkCancel(*this);
    place(*ok, Ok);
    place(*cancel, Cancel);
    connect(ok, &QPushButton::clicked, this, &frmMiss::Confirm);

    // The current limit starts selected, so typing a digit replaces it instead of appending to it.
    m_limit->selectAll();
    m_limit->setFocus();
}

void frmMiss::Confirm() {
    const MissLimitInput input = ParseMissLimit(m_limit->text());
    if (!input.Accepted) {
        m_info->setText(input.Message);
        SetTextColour(*m_info, QColor(255, 0, 0));
        m_limit->clear();
        m_limit->setFocus();
        return;
    }
    // The limit and the BackSpace mode are stored together and only after the parse succeeds, so a
    // rejected entry also leaves the check box's setting unsaved.
    m_settings.Number(NumberSlot::MissLimit) = input.Limit;
    m_settings.BackSpaceMode = m_backSpace->isChecked();
    accept();
}
