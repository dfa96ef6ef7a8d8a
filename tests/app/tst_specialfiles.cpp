/*
 * Checks that every record-file operation refuses a path taken by a FIFO, a folder, a dangling
 * symbolic link or a link to itself, and leaves that entry untouched, and that the record check
 * reports that file. A second test checks that a link to a regular file is read and written
 * through. The data rows cross the four kinds from Make with the seven operations from Named, 28
 * rows in all. Each row plants the entry in a fresh temporary data folder, takes Describe before
 * the operation and compares it afterwards.
 */
#include "TestMain.h"
#include "app/Backup.h"
#include "app/RecordCheck.h"
#include "records/DetailFile.h"
#include "records/RankingFile.h"
#include "storage/RecordFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The four kinds of non-regular entry the tests plant; refusedAndKept_data stores them as ints and
// refusedAndKept casts them back with Kind(kind).
enum class Kind { Fifo, Folder, DanglingLink, LinkLoop };

// Puts a thing that is no readable regular file at the path.
bool Make(Kind kind, const QString& path) {
    // Converted to the local file system encoding because the POSIX calls below take byte paths.
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        // A FIFO with no writer attached; mkfifo returns 0 on success.
        return ::mkfifo(native.constData(), 0666) == 0;
    case Kind::Folder:
        return QDir().mkpath(path);
    case Kind::DanglingLink:
        // The target path does not exist, so the link dangles.
        return ::symlink("/nonexistent/drive/Time1500.log", native.constData()) == 0;
    case Kind::LinkLoop:
        // A link whose target is its own path, so resolving it loops instead of reaching a file.
        return ::symlink(native.constData(), native.constData()) == 0;
    }
    // Reached only for a value outside the enum, since the switch covers all four kinds.
    return false;
}

// What is at the path, not following links: its type and, for a link, where it points.
QString Describe(const QString& path) {
    // lstat rather than stat, so a link is described itself; stat would fail on a dangling link or
    // a loop and report both as missing.
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return u"missing"_s;
    if (S_ISLNK(info.st_mode))
        return u"link to "_s + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(info.st_mode))
        return u"fifo"_s;
    if (S_ISDIR(info.st_mode))
        return u"folder"_s;
    // For a regular file the size is part of the text, so a write that changed its length shows up
    // in the before and after comparison.
    return u"file of %1 bytes"_s.arg(info.st_size);
}

// An operation on one record file of a data folder: false with a message when it refused.
struct Operation {
    // Path relative to the data folder, resolved with DataPath; it names both the entry the test
    // replaces and the file the record check must report.
    QString File;
    // Runs the operation against the data folder; in these tests it must return false and fill
    // error.
    std::function<bool(const QString& dir, QString* error)> Run;
};

Operation Named(const QString& name) {
    // Built once on the first call; a name missing from the table gives a default-constructed
    // Operation with an empty Run.
    static const QHash<QString, Operation> operations = {
        {u"ranking read"_s,
         {u"Time1500.log"_s,
          [](const QString& dir, QString* error) {
              RankingTable table;
              return ReadRankingFile(dir, 0, &table, error);
          }}},
        {u"detail read"_s,
         {u"Dtld1500.log"_s,
          [](const QString& dir, QString* error) {
              RunDetails details;
              return ReadDetailFile(dir, 0, &details, error);
          }}},
        {u"whole-file read"_s,
         {u"Bptn1500.log"_s,
          [](const QString& dir, QString* error) {
              QByteArray bytes;
              return ReadRecordFile(DataPath(dir, u"Bptn1500.log"_s), &bytes, error);
          }}},
        {u"line read"_s,
         {u"EW全履歴/121213t.txt"_s,
          [](const QString& dir, QString* error) {
              const bool read = ReadFileLines(DataPath(dir, u"EW全履歴/121213t.txt"_s),
                                              [](QByteArrayView) { return true; });
              *error = read ? QString() : u"not read"_s;
              // ReadFileLines only reports success or failure, so the message is filled here; the
              // callback accepts every line.
              return read;
          }}},
        {u"line append"_s,
         {u"EW全履歴/121213t.txt"_s,
          [](const QString& dir, QString* error) {
              return AppendTextLine(DataPath(dir, u"EW全履歴/121213t.txt"_s), u"line"_s, error);
          }}},
        {u"record save"_s,
         {u"Time1500.log"_s,
          [](const QString& dir, QString* error) {
              // Writes 44 zero bytes; the content is irrelevant, only that the save is refused and
              // the entry is left alone.
              return WriteRecordFile(DataPath(dir, u"Time1500.log"_s), QByteArray(44, '\0'), error);
          }}},
        {u"backup copy"_s,
         {u"Time1500.log"_s,
          [](const QString& dir, QString* error) {
              PendingBackup pending;
              // Only Time1500.log is asked for; an empty problem list counts as success, otherwise
              // the first problem's message becomes the error.
              const BackupResult result =
                  CopyDailyBackup(dir, QDate(2012, 12, 13), {u"Time1500.log"_s}, &pending);
              if (result.Problems.isEmpty())
                  return true;
              *error = result.Problems.first().Message;
              return false;
          }}},
    };
    return operations.value(name);
}

} // namespace

// A FIFO, a folder, a dangling link or a link loop where a record file belongs: every reader
// and writer returns at once (a FIFO opened the usual way would wait for a writer for ever),
// calls it unreadable, leaves it as it is, and the record check names it.
class tst_SpecialFiles : public QObject {
    Q_OBJECT

private slots:
    // Rows are tagged "kind, operation"; the kind goes in as an int because the column is declared
    // as int.
    void refusedAndKept_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("operation");
        const std::pair<Kind, const char*> kinds[] = {{Kind::Fifo, "fifo"},
                                                      {Kind::Folder, "folder"},
                                                      {Kind::DanglingLink, "dangling link"},
                                                      {Kind::LinkLoop, "link loop"}};
        for (const auto& [kind, kindName] : kinds) {
            for (const char* operation : {"ranking read", "detail read", "whole-file read", "line read",
                                          "line append", "record save", "backup copy"})
                QTest::addRow("%s, %s", kindName, operation) << int(kind) << QString::fromLatin1(operation);
        }
    }
    void refusedAndKept() {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        // Each row gets its own folder, removed when dir goes out of scope, so entries planted by
        // earlier rows cannot interfere.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Operation op = Named(operation);
        const QString path = DataPath(dir.path(), op.File);
        // The parent folder is created first; the line operations need it because their file sits
        // in the EW全履歴 subfolder.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(Make(Kind(kind), path));
        // Snapshot taken before the operation, so replacing, removing or retargeting the entry is
        // caught below.
        const QString before = Describe(path);

        QString error;
        // For the FIFO the call has to return instead of waiting for a writer; otherwise the test
        // would hang here.
        QVERIFY(!op.Run(dir.path(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(Describe(path), before);
        // No temporary file left beside it either.
        const QString name = QFileInfo(path).fileName();
        // The pattern name* catches a sibling such as a temporary copy written beside the file;
        // QDir::System is needed so FIFOs and broken links are listed at all.
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList({name + u'*'},
                                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});

        // A problem for the same relative file must appear; other problems in the list are
        // allowed.
        const RecordCheck check = CheckRecords(dir.path());
        bool named = false;
        for (const RecordProblem& problem : check.Problems)
            named = named || problem.File == op.File;
        QVERIFY2(named, qPrintable(op.File));
    }

    // A link that leads to a regular file is that file: read through, and saved through so that
    // the link stays a link.
    void linkToAFileIsWrittenThrough() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The real file lives in another folder, so a save that replaced the link with a regular
        // file would be visible through Describe.
        const QString target = dir.filePath(u"elsewhere/Time1500.log"_s);
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old records and more");
        file.close();
        const QString link = dir.filePath(u"Time1500.log"_s);
        QVERIFY(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0);

        QByteArray bytes;
        QString error;
        QVERIFY(ReadRecordFile(link, &bytes, &error));
        QCOMPARE(bytes, QByteArray("old records and more"));
        // The expected content below means the save overwrites the first 11 bytes of the target in
        // place and keeps its trailing " and more".
        QVERIFY2(WriteRecordFile(link, QByteArray("new records"), &error), qPrintable(error));
        // Still a link to the same target, so the save did not put a regular file in place of the
        // link.
        QCOMPARE(Describe(link), u"link to "_s + target);
        // Reopens the same QFile on the target path itself, not through the link.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new records and more"));
        QVERIFY2(AppendTextLine(link, u"x"_s, &error), qPrintable(error));
        QCOMPARE(Describe(link), u"link to "_s + target);
    }
};

PICORANT_TEST_GUILESS(tst_SpecialFiles)
#include "tst_specialfiles.moc"
