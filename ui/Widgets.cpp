/*
 * Small shared widget helpers: a word set's colour, label and OK/Cancel construction, underline
 * drawing, and the pixel-size fitting used for labels. SetFittedText stores a label's designed
 * pixel size in a dynamic property so that every later fit shrinks from that size;
 * RestoreFittedFont puts it back and clears the property. Fonts sized in points are left alone by
 * the fitting helpers.
 */
#include "ui/Widgets.h"

#include "practice/WordSet.h"
#include "ui/Fonts.h"
#include "ui/Layout.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

QColor SetColourOf(int set) {
    const quint32 colour = WordSetInfoOf(set).Colour;
    // Red is in the low byte, green next and blue above it; for example, 0x00FF8000 gives red 0,
    // green 0x80 and blue 0xFF.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void DrawUnderline(QPainter& painter, const QRect& box, int flags, const QString& text) {
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect line = painter.boundingRect(box, flags, text);
    const int thickness = std::max(1, metrics.lineWidth());
    const int baseline = line.top() + metrics.ascent();
    // The underline sits at the font's underline offset below the baseline, but is pushed up to
    // fit above the box's bottom and never above its top.
    const int top =
        std::max(box.top(), std::min(baseline + metrics.underlinePos(), box.bottom() + 1 - thickness));
    // The line is limited horizontally to where the text and the box overlap.
    const int left = std::max(box.left(), line.left());
    const int right = std::min(box.right(), line.right());
    painter.fillRect(QRect(left, top, right - left + 1, thickness), painter.pen().color());
}

std::pair<QPushButton*, QPushButton*> NewOkCancel(QDialog& dialog) {
    auto* ok = new QPushButton(u"OK"_s, &dialog);
    ok->setObjectName(u"cmdOK"_s);
    // Auto-default is off on both buttons, so moving focus onto Cancel never makes Enter press it;
    // OK stays the default.
    ok->setAutoDefault(false);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"ｷｬﾝｾﾙ"_s, &dialog);
    cancel->setObjectName(u"cmdCancel"_s);
    cancel->setAutoDefault(false);
    // Only Cancel is wired here, so the caller can connect OK to its own checks.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, cancel};
}

namespace {
const char* const OwnPixelSize = "picorantOwnPixelSize";
}

QFont ShrunkUntil(QFont font, const std::function<bool(const QFontMetrics&)>& fits) {
    // The loop stops at 6 pixels even if the text still doesn't fit. A point-sized font reports a
    // pixel size of -1, so it comes back unchanged.
    while (font.pixelSize() > 6 && !fits(QFontMetrics(font)))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void SetFittedText(QLabel& label, const QString& text) {
    QFont font = label.font();
    const QVariant own = label.property(OwnPixelSize);
    // The first fit of a point-sized label just sets the text, and nothing is recorded.
    if (!own.isValid() && font.pixelSize() <= 0) {
        label.setText(text); // sized in points: not laid out by this window
        return;
    }
    // Later calls start from the recorded size, so a shorter text after a longer one grows back to
    // full size.
    if (own.isValid())
        font.setPixelSize(own.toInt());
    else
        label.setProperty(OwnPixelSize, font.pixelSize());
    // The room a right- or left-aligned label draws in: its contents less margins and indent.
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    label.setFont(ShrunkUntil(
        font, [&](const QFontMetrics& metrics) { return metrics.horizontalAdvance(text) <= room; }));
    label.setText(text);
}

void FitOwnText(QLabel& label) {
    QFont font = label.font();
    if (font.pixelSize() <= 0)
        return;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                     -label.margin() - std::max(label.indent(), 0));
    // A wrapping label must hold its lines, any other its widest line.
    const auto fits = [&](const QFontMetrics& metrics) {
        if (label.wordWrap()) {
            const int flags = int(Qt::TextWordWrap | label.alignment());
            // The very tall rect lets the wrapped height be measured without a limit.
            return metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, label.text()).height() <=
                   room.height();
        }
        const QStringList lines = label.text().split(u'\n');
        return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            return metrics.horizontalAdvance(line) <= room.width();
        });
    };
    // Unlike SetFittedText, this records no original size, so each call shrinks from the label's
    // current font.
    if (!fits(QFontMetrics(font)))
        label.setFont(ShrunkUntil(font, fits));
}

void FitLineHeight(QLabel& label) {
    const QFontMetrics metrics(label.font());
    const int line = metrics.height();
    const QRect box = label.geometry();
    // Centred on its line, as the label draws it: the letters' lowest row must lie in the box.
    const double baseline = (box.height() - line) / 2.0 + metrics.ascent();
    // The label grows only when a line is taller than the box and the lowest glyph row would be
    // cut off.
    if (line <= box.height() || baseline + metrics.tightBoundingRect(label.text()).bottom() < box.height())
        return;
    const int grow = line - box.height();
    // The growth is split around the centre; with a growth of 3, the label gains 1 pixel at the
    // top and 2 at the bottom.
    label.setGeometry(box.adjusted(0, -grow / 2, 0, grow - grow / 2));
}

void RestoreFittedFont(QLabel& label) {
    const QVariant own = label.property(OwnPixelSize);
    if (!own.isValid())
        return;
    QFont font = label.font();
    font.setPixelSize(own.toInt());
    label.setFont(font);
    // Clearing the property lets the next SetFittedText record the restored size afresh.
    label.setProperty(OwnPixelSize, QVariant());
}

QPushButton* NewDefaultOk(QDialog& dialog) {
    auto* ok = new QPushButton(u"OK"_s, &dialog);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    // Unlike NewOkCancel's OK, this one keeps auto-default and accepts directly.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return ok;
}

void PlaceScaled(QWidget& widget, const Place& at, double scale, bool bold) {
    const Place scaled = Scaled(at, scale);
    widget.setGeometry(ToPixels(scaled));
    // FontPoints of 0 or less keeps the widget's current font.
    if (scaled.FontPoints > 0)
        widget.setFont(Fonts::Interface(scaled.FontPoints, bold));
}
