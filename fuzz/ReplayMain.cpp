// Runs a harness on every file of the folders or files given, as libFuzzer's -runs=0 would,
// for the builds without libFuzzer.

#include "FuzzSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

// Gathers every file named on the command line, walking folders recursively and including hidden
// files, sorts the list, and passes each file's bytes once to the harness entry point. It exits
// with 2 when there are no inputs or at the first unreadable file; otherwise it prints how many
// inputs ran.
int main(int argc, char** argv) {
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << path;
        }
    }
    // Sorting gives a fixed replay order, whatever order the folder walk yields.
    files.sort();
    if (files.isEmpty()) {
        std::fprintf(stderr, "replay: no input files given\n");
        return 2;
    }
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        // The return value is ignored: a failed FUZZ_CHECK aborts the whole process by itself.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("replay: %lld inputs\n", static_cast<long long>(files.size()));
    return 0;
}
