// The EDICT dictionary the meanings come from (EUC-JP, one entry a line): indexed, and looked up
// by words of the input's own glosses, so that lookups find entries and not only misses. Its seed
// is a small dictionary made by hand: the program writes none.

#include "FuzzSupport.h"

#include "wordbook/Edict.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const EdictIndex index = EdictIndex::Build(bytes);
    QStringList words{QStringLiteral("apple"), QStringLiteral("run"), QStringLiteral("May."),
                      QStringLiteral("ice_cream")};
    // The pieces between slashes, as the index may have cut its keys from them.
    for (const QByteArray& piece : bytes.split('/').mid(1, 16))
        words << QString::fromLatin1(piece).trimmed();
    for (const QString& word : std::as_const(words)) {
        const QStringList meanings = index.Meanings(word);
        FUZZ_CHECK(meanings.size() <= MaxMeanings);
        FUZZ_CHECK(QSet<QString>(meanings.begin(), meanings.end()).size() == meanings.size());
        for (const QString& meaning : meanings)
            FUZZ_CHECK(!meaning.isEmpty());
    }
    return 0;
}
