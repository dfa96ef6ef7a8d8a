// The record check (--check) and the CSV export (--export), which read every record file with
// layouts and line rules of their own. The first byte of the input picks the file, the rest is
// its content.

#include "FuzzSupport.h"

#include "analysis/WeakWords.h"
#include "app/RecordCheck.h"
#include "app/RecordExport.h"
#include "records/DetailRules.h"
#include "records/History.h"
#include "records/RankingFile.h"
#include "records/StartupLog.h"
#include "wordbook/WordBook.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QDate day(2026, 12, 13);
    const QStringList names{u"ComEW.pql"_s,         RankingFileName(0),       DetailFileName(0),
                            PairFileName(0),        WeakWordFileName(0),      WordBookFileName(0),
                            u"PastE.log"_s,         FinishedRunFileName(day), AbortedRunFileName(day),
                            StartupLogFileName(day)};
    const QString name = names[data[0] % names.size()];
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);

    const QString root = fuzz::DataFolder();
    const QString dir = root + u"/データ"_s;
    fuzz::Put(dir, name, bytes);

    const RecordCheck check = CheckRecords(dir);
    // An empty word book is one not written yet, as a missing one is: nothing to check.
    const bool unwritten = name == WordBookFileName(0) && bytes.isEmpty();
    FUZZ_CHECK(check.FilesChecked == (unwritten ? 0 : 1));
    for (const RecordProblem& problem : check.Problems)
        FUZZ_CHECK(problem.File == name && !problem.What.isEmpty());

    // Every CSV file made in memory; written to real files, which costs most of an input, for
    // every eighth input only.
    if (size % 8 == 0) {
        QStringList written;
        QString error;
        FUZZ_CHECK(ExportRecords(dir, root + u"/csv"_s, &written, &error));
    } else {
        for (const ExportFile& file : ExportFiles(dir)) {
            qsizetype made = 0;
            FUZZ_CHECK(file.Write([&made](QByteArrayView piece) {
                made += piece.size();
                return true;
            }));
            // Each has its byte-order mark and header row at least.
            FUZZ_CHECK(made > 3);
        }
    }
    // Nothing in the data folder was created or changed.
    FUZZ_CHECK(fuzz::Get(dir, name) == bytes);
    FUZZ_CHECK(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() == 1);
    return 0;
}
