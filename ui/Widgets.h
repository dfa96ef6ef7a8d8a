#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QFontMetrics;
class QLabel;
class QPainter;
class QPushButton;
class QRect;
class QWidget;
struct Place;

#include <functional>
#include <utility>

// Small helpers every window uses to build and colour its controls.
QColor SetColourOf(int set);
void SetTextColour(QWidget& widget, const QColor& colour);
QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent);
// The font, a pixel at a time smaller, until `fits` holds for its metrics (6 px at the least):
// texts laid out for one font family that another draws wider or taller.
QFont ShrunkUntil(QFont font, const std::function<bool(const QFontMetrics&)>& fits);
// A text that may be wider than the label was laid out for: the font shrinks, a pixel at a
// time, until the text fits; RestoreFittedFont brings back the label's own size.
void SetFittedText(QLabel& label, const QString& text);
void RestoreFittedFont(QLabel& label);
// The same for a label's own text once its place and font are set, a wrapping label's lines
// against its height: fonts with wider glyphs or taller lines than the ones the layout was made
// for (Noto CJK) shrink a pixel at a time; a text that fits stays as it is.
void FitOwnText(QLabel& label);
// A one-line label whose letters reach below its box (a font's line taller than the box, as
// Noto CJK's) grows, around its middle, to the line's height, so that descenders keep their
// tails; a box that holds the letters stays.
void FitLineHeight(QLabel& label);

// A result window's "OK" ("cmdOK"): the default button, closing the window as accepted.
QPushButton* NewDefaultOk(QDialog& dialog);
// A control at a place of a window laid out at step 4, scaled by `scale`, in the interface font.
void PlaceScaled(QWidget& widget, const Place& at, double scale, bool bold = false);

// The underline of a text that drawText put into `box` with `flags`, in the pen's colour, from
// the font's own metrics and kept inside the box: a font whose line is taller than the box
// (Noto CJK) would put its own underline below the box, where the clip drops it.
void DrawUnderline(QPainter& painter, const QRect& box, int flags, const QString& text);

// The option dialogs' "OK" (the default: Enter anywhere) and "ｷｬﾝｾﾙ" (rejects, as Esc does).
std::pair<QPushButton*, QPushButton*> NewOkCancel(QDialog& dialog);
