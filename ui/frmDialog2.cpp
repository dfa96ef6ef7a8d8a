#include "ui/frmDialog2.h"

#include "practice/Format.h"
#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Fonts in points, sizes in twips; the gap is the left margin, the space between the labels
// and the button's right margin.
struct Step {
    double LabelPoints;
    double LevelHeight, LevelWidth;
    double OkPoints;
    double OkWidth, OkHeight;
    double Gap;
};

constexpr std::array<Step, SizeStepCount> Steps = {{
    {14, 315, 420, 12, 1095, 450, 300},
    {12, 270, 360, 11, 1035, 420, 390},
    {11, 255, 330, 10, 930, 375, 270},
    {10, 225, 300, 9, 810, 330, 240},
    {9, 210, 270, 8, 750, 300, 300},
}};

// The main window's frame height counts its menu bar, reckoned this high; the dialog has none.
constexpr double MenuBarAllowance = 300;
// The level box stands a little higher than the texts beside it.
constexpr double LevelRaise = 15;

QString RankText(const InsertResult& result) {
    if (result.InsertPos == 0)
        return u"新記録！"_s;
    if (result.InsertPos >= 100)
        return u"100 位外"_s;
    return RightAlign(QString::number(ShownRankIndex(result) + 1), 5) + u" 位"_s;
}

} // namespace

frmDialog2::frmDialog2(const CompactResult& result, int sizeStep, const FrameSize& frame, double stripTop,
                       double stripHeight, QWidget& owner)
    : QDialog(&owner), m_rank(new QLabel(RankText(result.Insert), this)),
      m_time(new QLabel(result.TimeText, this)), m_level(new QLabel(result.Level, this)),
      m_misses(new QLabel(u"Ms:"_s + RightAlign(QString::number(result.Misses), 2), this)),
      m_ok(new QPushButton(u"OK"_s, this)) {
    setObjectName(u"frmDialog2"_s);
    setWindowTitle(WordSetInfoOf(result.WordSet).Name + u"　成績"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const Step& step = Steps[ValidSizeStep(sizeStep) - 1];
    const QSize client = DialogClientPixels(frame, ToTwips(owner.frameGeometry().width()),
                                            frame.Height - MenuBarAllowance + stripTop + stripHeight);
    setFixedSize(client);
    move(owner.frameGeometry().topLeft());

    m_rank->setObjectName(u"lbl1"_s);
    m_time->setObjectName(u"lbl2"_s);
    m_level->setObjectName(u"lbl3"_s);
    m_misses->setObjectName(u"lbl4"_s);
    m_ok->setObjectName(u"Command1"_s);

    // Fixed pitch, so that the padded numbers line up from run to run.
    m_rank->setFont(Fonts::Named(Fonts::Gothic, step.LabelPoints, true));
    SetTextColour(*m_rank, QColor(0, 0, 192));
    m_time->setFont(Fonts::Named(Fonts::Gothic, step.LabelPoints));
    m_level->setFont(
        Fonts::Named(result.LevelFamily.isEmpty() ? Fonts::Gothic : result.LevelFamily, step.LabelPoints));
    m_level->setFrameShape(QFrame::Box);
    m_level->setAlignment(Qt::AlignCenter);
    m_misses->setFont(Fonts::Named(Fonts::Gothic, step.LabelPoints));
    SetTextColour(*m_misses, QColor(255, 0, 0));
    m_ok->setFont(Fonts::Interface(step.OkPoints));
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // One row, vertically centred; the labels take the width of their texts.
    const double height = ToTwips(client.height());
    auto centred = [height](double controlHeight) { return (height - controlHeight) / 2; };
    double left = step.Gap;
    for (QLabel* label : {m_rank, m_time, m_level, m_misses}) {
        Place place;
        if (label == m_level) {
            place = Place{left, centred(step.LevelHeight) - LevelRaise, step.LevelWidth, step.LevelHeight, 0};
        } else {
            const QSize text = label->sizeHint();
            place = Place{left, centred(ToTwips(text.height())), ToTwips(text.width()),
                          ToTwips(text.height()), 0};
        }
        ApplyPlace(*label, place);
        left += place.Width + step.Gap;
    }
    ApplyPlace(*m_ok, Place{ToTwips(client.width()) - step.Gap - step.OkWidth, centred(step.OkHeight),
                            step.OkWidth, step.OkHeight, 0});
    m_ok->setDefault(true);
    m_ok->setFocus();
}

void frmDialog2::Report(QWidget& owner, const CompactResult& result, int sizeStep, const FrameSize& frame,
                        double stripTop, double stripHeight) {
    frmDialog2 dialog(result, sizeStep, frame, stripTop, stripHeight, owner);
    MessageBox::Exec(dialog, dialog.m_rank->text());
}

bool frmDialog2::eventFilter(QObject* watched, QEvent* event) {
    // A space typed at the end of a run must not close the result.
    if (watched == m_ok && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    return QDialog::eventFilter(watched, event);
}
