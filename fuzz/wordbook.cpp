// The word books "EW単語帳/Word*.txt" with their search, and the dictionary list
// "EW単語帳/辞書URL.txt".

#include "FuzzSupport.h"

#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString dir = fuzz::DataFolder();
    QString error;

    fuzz::Put(dir, WordBookFileName(1), bytes);
    QStringList lines;
    FUZZ_CHECK(ReadWordBook(dir, 1, &lines, &error));
    FUZZ_CHECK(lines.size() <= WordBookLines);
    // The first line's beginning searched for, as typed into the search box.
    const QString search = lines.isEmpty() ? QString() : lines.first().left(12);
    QStringList saved;
    for (const QString& line : lines) {
        const QString word = WordOf(line);
        const bool ticked = IsTicked(line);
        const QString note = NoteOf(line);
        WithMark(line, !ticked);
        MatchesSearch(line, search);
        saved << SavedLine(word, ticked, note);
    }
    FUZZ_CHECK(WriteWordBook(dir, 1, saved, &error));
    QStringList again;
    FUZZ_CHECK(ReadWordBook(dir, 1, &again, &error));
    FUZZ_CHECK(again.size() == saved.size());

    fuzz::Put(dir, DictionaryFileName(), bytes);
    DictionaryList list;
    FUZZ_CHECK(ReadDictionaryList(dir, &list, &error));
    FUZZ_CHECK(list.size() <= MaxDictionaries);
    for (const DictionaryEntry& entry : list) {
        DictionaryListLine(entry);
        IsWebAddress(entry.Address);
    }
    FUZZ_CHECK(WriteDictionaryList(dir, list, &error));
    DictionaryList read;
    FUZZ_CHECK(ReadDictionaryList(dir, &read, &error));
    FUZZ_CHECK(read.size() == list.size());
    return 0;
}
