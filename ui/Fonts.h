#pragma once

#include <QFont>
#include <QString>

// The settings and the level scale name Windows fonts; the desktop has others.
namespace Fonts {

inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString Mincho = QStringLiteral("ＭＳ 明朝");
inline const QString UiGothic = QStringLiteral("MS UI Gothic");

// A font by its settings name at a size in points on the layout's pixel grid.
QFont Named(const QString& family, double points, bool bold = false);
// Labels and buttons.
QFont Interface(double points, bool bold = false);

} // namespace Fonts

// Maps each of those names to the installed Japanese fonts that stand in for it.
// Called once at start-up, before the first window is built.
void InstallFontSubstitutions();
