#include "ui/frmKeikaTime.h"

#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr std::array<int, 3> HideSlots = {Slot::HideElapsed, Slot::HideLaps, Slot::HideMisses};
}

frmKeikaTime::frmKeikaTime(Settings& settings, int sizeStep, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    using namespace KeikaTimeLayout;
    setObjectName(QStringLiteral("frmKeikaTime"));
    setWindowTitle(QStringLiteral("経過タイム等表示設定"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const double factor = Factor(sizeStep);
    setFont(Fonts::Interface(Places[Ok].FontPoints * factor));
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    auto place = [factor](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], factor)); };

    const QString titles[] = {QStringLiteral("経過タイム"), QStringLiteral("経過ラップタイム"),
                              QStringLiteral("経過ミス回数")};
    const Item frames[] = {ElapsedFrame, LapFrame, MissFrame};
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(titles[i], this);
        frame->setObjectName(QStringLiteral("fra%1").arg(i));
        place(*frame, frames[i]);
        // Radio buttons are exclusive among their frame's children.
        auto* show = new QRadioButton(QStringLiteral("表示する"), frame);
        show->setObjectName(QStringLiteral("optShow%1").arg(i));
        place(*show, Show);
        m_hide[i] = new QRadioButton(QStringLiteral("表示しない"), frame);
        m_hide[i]->setObjectName(QStringLiteral("optHide%1").arg(i));
        place(*m_hide[i], Hide);
        const bool hidden = settings.NumberSlots[HideSlots[i]] != 0;
        (hidden ? m_hide[i] : show)->setChecked(true);
    }

    const auto [ok, cancel] = NewOkCancel(*this);
    place(*ok, Ok);
    place(*cancel, Cancel);
    connect(ok, &QPushButton::clicked, this, &frmKeikaTime::Confirm);
}

void frmKeikaTime::Confirm() {
    for (int i = 0; i < 3; ++i)
        m_settings.NumberSlots[HideSlots[i]] = m_hide[i]->isChecked() ? 1 : 0;
    accept();
}
