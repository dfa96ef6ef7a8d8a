// The settings file "ComEW.pql" as parsed in memory. Read from and saved to real files, the
// legacy "Common.pql" among them, in the harness "saves", with the program's own "picorant.ini",
// which only QSettings on a real file reads.

#include "FuzzSupport.h"

#include "practice/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);

    const SettingsParse parse = ParseSettings(bytes);
    FUZZ_CHECK(parse.ItemsRead >= 0 && parse.ItemsRead <= SettingsItemCount);
    ParseSettings(bytes, LegacySettingsItemCount);

    // Whatever was read, the file written from it reads whole and without a problem.
    const QByteArray written = SerializeSettings(parse.Values);
    const SettingsParse again = ParseSettings(written);
    FUZZ_CHECK(again.ItemsRead == SettingsItemCount && again.Problem.isEmpty());
    const QByteArray rewritten = SerializeSettings(again.Values);
    FUZZ_CHECK(SerializeSettings(ParseSettings(rewritten).Values) == rewritten);
    Settings withDefaults = again.Values;
    ApplySettingsDefaults(withDefaults);
    return 0;
}
