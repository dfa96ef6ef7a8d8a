// The word books "EW単語帳/Word*.txt" with their search, and the dictionary list
// "EW単語帳/辞書URL.txt", as parsed in memory. Read from and saved to real files, with what
// follows a word book's 1500th line, in the harness "saves".

#include "FuzzSupport.h"

#include "wordbook/DictionaryList.h"
#include "wordbook/WordBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);

    QStringList lines;
    if (ParseWordBook(bytes, &lines)) {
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
        QStringList again;
        FUZZ_CHECK(ParseWordBook(WordBookBytes(saved), &again));
        FUZZ_CHECK(again.size() == saved.size());
    } else {
        FUZZ_CHECK(lines.isEmpty() && bytes.size() > MaxWordBookBytes);
    }

    const DictionaryList list = ParseDictionaryBytes(bytes);
    FUZZ_CHECK(list.size() <= MaxDictionaries);
    for (const DictionaryEntry& entry : list) {
        DictionaryListLine(entry);
        IsWebAddress(entry.Address);
    }
    FUZZ_CHECK(ParseDictionaryBytes(DictionaryListBytes(list)).size() == list.size());
    return 0;
}
