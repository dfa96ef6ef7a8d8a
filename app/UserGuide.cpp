/*
 * Looks for the user guide in three places, in a fixed order, and returns the first file found as
 * a cleaned path.
 */
#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

#ifndef PICORANT_GUIDE_FROM_BIN
// A path relative to the program folder; a build may define it otherwise.
#define PICORANT_GUIDE_FROM_BIN "../share/picorant"
#endif

QString FindUserGuide(const QString& dataDir, const QString& programDir) {
    const QString name = u"ReadMe.txt"_s;
    const QDir program(programDir);
    const QString candidates[] = {
        QDir(dataDir).filePath(name),
        program.filePath(QStringLiteral(PICORANT_GUIDE_FROM_BIN "/") + name),
        program.filePath(name),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}
