#include "ui/Fonts.h"

#include "ui/Layout.h"

#include <QFontDatabase>
#include <QStringList>

void InstallFontSubstitutions() {
    using namespace Fonts;
    struct Substitute {
        QStringList Names;
        QStringList Candidates;
    };
    // Fixed-pitch names map to fixed-pitch faces first, so that the text grid keeps its columns.
    const Substitute table[] = {
        {{Gothic, QStringLiteral("MS Gothic")},
         {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")}},
        {{PGothic, QStringLiteral("MS PGothic")},
         {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
          QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")}},
        {{UiGothic},
         {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
          QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")}},
        {{Mincho, QStringLiteral("MS Mincho")},
         {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
          QStringLiteral("TakaoMincho")}},
        {{QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho")},
         {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
          QStringLiteral("TakaoPMincho")}},
    };

    const QStringList installed = QFontDatabase::families();
    for (const Substitute& entry : table) {
        QStringList present;
        for (const QString& candidate : entry.Candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                present << candidate;
        }
        if (present.isEmpty())
            continue;
        for (const QString& name : entry.Names) {
            QFont::removeSubstitutions(name);
            QFont::insertSubstitutions(name, present);
        }
    }
}

namespace Fonts {

QFont Named(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPixelSize(FontPixels(points));
    font.setBold(bold);
    return font;
}

QFont Interface(double points, bool bold) {
    return Named(PGothic, points, bold);
}

} // namespace Fonts
