#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>

#include <cstring>

// Fixture files are written and read back byte for byte, never through the code under test.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A dictionary of meanings in EDICT's own form: one entry a line, in EUC-JP.
inline void WriteEdict(const QString& path, const QStringList& lines) {
    QStringEncoder euc("EUC-JP");
    WriteBytes(path, euc.encode(lines.join(u'\n') + u'\n'));
}

// A float as the record files store it (the build machines are little-endian, as the files are).
inline QByteArray Single(float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return QByteArray(bytes, 4);
}

// Slot 0 of a ranking: an empty name, then the time; the rest of the file is missing.
inline QByteArray RankingWithFirstPlace(float seconds) {
    return QByteArray(2, '\0') + Single(seconds) + QByteArray(8 * 4 + 4 + 2, '\0');
}
