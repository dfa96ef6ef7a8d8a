/*
 * Makes the Windows font names used by the settings resolve to installed Japanese faces, and
 * builds fonts sized in whole pixels from a point size. For each table entry, the candidates found
 * installed (compared without regard to case, kept in table order) become the substitution list of
 * each of that entry's names. An entry with none of its candidates installed leaves its names as
 * they were.
 */
#include "ui/Fonts.h"

#include "ui/Layout.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

void InstallFontSubstitutions() {
    using namespace Fonts;
    struct Substitute {
        QStringList Names;
        QStringList Candidates;
    };
    // Fixed-pitch names map to fixed-pitch faces first, so that the text grid keeps its columns.
    const Substitute table[] = {
        {{Gothic, u"MS Gothic"_s},
         {u"IPAGothic"_s, u"IPAexGothic"_s, u"Noto Sans Mono CJK JP"_s, u"Noto Sans CJK JP"_s, u"VL Gothic"_s,
          u"TakaoGothic"_s}},
        {{PGothic, u"MS PGothic"_s},
         {u"IPAPGothic"_s, u"IPAexGothic"_s, u"Noto Sans CJK JP"_s, u"VL PGothic"_s, u"TakaoPGothic"_s}},
        {{UiGothic},
         {u"IPAPGothic"_s, u"IPAexGothic"_s, u"Noto Sans CJK JP"_s, u"VL PGothic"_s, u"TakaoPGothic"_s}},
        {{Mincho, u"MS Mincho"_s},
         {u"IPAMincho"_s, u"IPAexMincho"_s, u"Noto Serif CJK JP"_s, u"TakaoMincho"_s}},
        {{u"ＭＳ Ｐ明朝"_s, u"MS PMincho"_s},
         {u"IPAPMincho"_s, u"IPAexMincho"_s, u"Noto Serif CJK JP"_s, u"TakaoPMincho"_s}},
    };

    const QStringList installed = QFontDatabase::families();
    for (const Substitute& entry : table) {
        QStringList present;
        for (const QString& candidate : entry.Candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                present << candidate;
        }
        // With no candidate installed, the names keep whatever substitutions they had rather than
        // getting an empty list.
        if (present.isEmpty())
            continue;
        for (const QString& name : entry.Names) {
            // Removing first makes a second call replace the list instead of adding to it.
            QFont::removeSubstitutions(name);
            QFont::insertSubstitutions(name, present);
        }
    }
}

namespace Fonts {

QFont Named(const QString& family, double points, bool bold) {
    QFont font(family);
    // Set in pixels rather than points, so the face lands on the layout's pixel grid through
    // FontPixels.
    font.setPixelSize(FontPixels(points));
    font.setBold(bold);
    return font;
}

QFont Interface(double points, bool bold) {
    return Named(PGothic, points, bold);
}

} // namespace Fonts
