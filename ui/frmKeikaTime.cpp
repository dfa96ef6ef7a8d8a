/*
 * Lets the user choose whether the elapsed time, the lap times and the miss count show. The
 * constructor builds one framed pair of radio buttons per choice and checks it from the matching
 * settings slot in HideSlots. The settings change only in Confirm, which is wired to OK, writes
 * all three choices back and closes the dialog.
 */
#include "ui/frmKeikaTime.h"

#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// Index i matches titles[i], frames[i] and m_hide[i] in the constructor, so these three arrays
// must stay in the same order.
constexpr std::array<NumberSlot, 3> HideSlots = {NumberSlot::HideElapsed, NumberSlot::HideLaps,
                                                 NumberSlot::HideMisses};
}

frmKeikaTime::frmKeikaTime(Settings& settings, int sizeStep, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    using namespace KeikaTimeLayout;
    setObjectName(u"frmKeikaTime"_s);
    setWindowTitle(u"経過タイム等表示設定"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Every place and font is the layout's value times this factor, so the whole window grows and
    // shrinks with the size step.
    const double factor = Factor(sizeStep);
    setFont(Fonts::Interface(Places[Ok].FontPoints * factor));
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    auto place = [factor](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], factor)); };

    const QString titles[] = {u"経過タイム"_s, u"経過ラップタイム"_s, u"経過ミス回数"_s};
    const Item frames[] = {ElapsedFrame, LapFrame, MissFrame};
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(titles[i], this);
        frame->setObjectName(u"fra%1"_s.arg(i));
        place(*frame, frames[i]);
        // Radio buttons are exclusive among their frame's children.
        auto* show = new QRadioButton(u"表示する"_s, frame);
        show->setObjectName(u"optShow%1"_s.arg(i));
        place(*show, Show);
        m_hide[i] = new QRadioButton(u"表示しない"_s, frame);
        m_hide[i]->setObjectName(u"optHide%1"_s.arg(i));
        place(*m_hide[i], Hide);
        // Any nonzero slot value counts as hidden, while Confirm writes back only 0 or 1.
        const bool hidden = settings.Number(HideSlots[i]) != 0;
        (hidden ? m_hide[i] : show)->setChecked(true);
    }

    const auto [ok, cancel] = NewOkCancel(*this);
    place(*ok, Ok);
    place(*cancel, Cancel);
    connect(ok, &QPushButton::clicked, this, &frmKeikaTime::Confirm);
}

void frmKeikaTime::Confirm() {
    for (int i = 0; i < 3; ++i)
        m_settings.Number(HideSlots[i]) = m_hide[i]->isChecked() ? 1 : 0;
    accept();
}
