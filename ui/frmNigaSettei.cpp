/*
 * A modal dialog for editing the weak-word margin in a Settings object it keeps by reference. Its
 * places are laid out for step 4 in twips and scaled by Factor for other steps. Show places the
 * dialog under the main window, optionally keeps it on screen, and runs it. Confirm parses the
 * entry and writes the margin only when it is accepted. Show compares the margin before and after,
 * so the caller learns whether anything changed.
 */
#include "ui/frmNigaSettei.h"

#include "app/WeakThresholdInput.h"
#include "practice/Settings.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <array>

using namespace Qt::StringLiterals;

namespace {

enum Item { Explanation, Info, Default, Input, Unit, Ok, Cancel, ItemCount };

// The client size at step 4 in twips. It is scaled by the same factor as every place.
constexpr double ClientWidth = 6960;
constexpr double ClientHeight = 2400;

// Step 4, in twips.
constexpr std::array<Place, ItemCount> Places = {{
    {120, 120, 6720, 255, 9},   // Explanation
    {120, 480, 6720, 255, 9},   // Info
    {120, 840, 6720, 255, 9},   // Default
    {120, 1260, 735, 330, 9},   // Input
    {915, 1305, 300, 255, 9},   // Unit
    {4005, 1800, 1275, 420, 9}, // Ok
    {5565, 1800, 1275, 420, 9}, // Cancel
}};

} // namespace

// The factors are listed from step 1 to step 5, and step 4 is 1.0 because the places are given for
// that step. At step 2 the factor is 1.287, so the 735-twip input box becomes about 946 twips
// wide.
double frmNigaSettei::Factor(int sizeStep) {
    return FactorAt({1.357, 1.287, 1.139, 1.0, 0.927}, sizeStep);
}

frmNigaSettei::frmNigaSettei(Settings& settings, int sizeStep, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(u"frmNigaSettei"_s);
    setWindowTitle(u"苦手単語設定"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const double factor = Factor(sizeStep);
    setFont(Fonts::Interface(9 * factor));
    setFixedSize(ToPixels(ClientWidth * factor), ToPixels(ClientHeight * factor));
    auto place = [factor](QWidget& widget, Item item) { ApplyPlace(widget, Scaled(Places[item], factor)); };

    place(*NewLabel(u"１位の記録の秒/打に対して、何秒遅い単語を苦手単語とするかを設定します。"_s,
                    u"lblExplanation"_s, this),
          Explanation);
    m_info = NewLabel(u"0.01秒 ～ 0.50秒（小数点第２位まで）の間で設定してください。"_s, u"lblInfo"_s, this);
    SetTextColour(*m_info, QColor(0, 0, 128));
    place(*m_info, Info);
    place(*NewLabel(u"デフォルトは 0.15秒です。"_s, u"lblDefault"_s, this), Default);
    // WeakMargin is widened to double before it is turned into text, so QString::number formats it
    // in double precision.
    m_input = new QLineEdit(QString::number(double(settings.WeakMargin)), this);
    m_input->setObjectName(u"txtMargin"_s);
    place(*m_input, Input);
    place(*NewLabel(u"秒"_s, u"lblUnit"_s, this), Unit);

    // Enter means OK wherever the focus is; Esc cancels.
    const auto [ok, cancel] = NewOkCancel(*this);
    place(*ok, Ok);
    place(*cancel, Cancel);
    connect(ok, &QPushButton::clicked, this, &frmNigaSettei::Confirm);

    m_input->selectAll();
    m_input->setFocus();
}

bool frmNigaSettei::Show(QWidget& mainWindow, Settings& settings, int sizeStep, const FrameSize& frame,
                         bool keepOnScreen) {
    // The margin is read before the dialog runs, so that the result can report a change and not
    // merely an OK.
    const float before = settings.WeakMargin;
    frmNigaSettei dialog(settings, sizeStep, &mainWindow);
    QPoint at =
        OptionDialogPosition(mainWindow.frameGeometry(), frame, MainLayout::ForStep(sizeStep).TopBarHeight());
    if (keepOnScreen) {
        const QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
        // The on-screen check uses the dialog plus the window frame's borders, less the menu bar
        // part of the frame height. This keeps the whole outer window on screen, not just its
        // client area.
        const QSize outer =
            dialog.size() + QSize(ToPixels(frame.Width), ToPixels(frame.Height - frame.MenuBar));
        at = KeptOnScreen(QRect(at, outer), screen->geometry());
    }
    dialog.move(at);
    // OK with the same value as before returns false, so the caller skips saving.
    return MessageBox::Exec(dialog, dialog.windowTitle()) == QDialog::Accepted &&
           settings.WeakMargin != before;
}

void frmNigaSettei::Confirm() {
    const WeakThresholdInput input = ParseWeakThreshold(m_input->text());
    // A rejected entry shows the parser's message in red, clears the box and keeps focus there.
    // The dialog stays open, so Cancel is still the only way out without a valid value.
    if (!input.Accepted) {
        m_info->setText(input.Message);
        SetTextColour(*m_info, QColor(255, 0, 0));
        m_input->clear();
        m_input->setFocus();
        return;
    }
    m_settings.WeakMargin = input.Seconds;
    accept();
}
