// The settings file "ComEW.pql" as parsed in memory (read from and saved to real files, the
// legacy "Common.pql" among them, in the harness "saves"), and the program's own
// "picorant.ini", which only its reader on a real file reads (the same bytes in each).

#include "FuzzSupport.h"

#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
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
    FUZZ_CHECK(SerializeSettings(again.Values) ==
               SerializeSettings(ParseSettings(SerializeSettings(again.Values)).Values));
    Settings withDefaults = again.Values;
    ApplySettingsDefaults(withDefaults);

    // The INI file: whatever it holds, the loaded constants make a valid check number.
    QString error;
    const QString iniDir = fuzz::DataFolder();
    fuzz::Put(iniDir, ExtraSettings::FileName(), bytes);
    const ExtraSettings extra = ExtraSettings::Load(iniDir);
    FUZZ_CHECK(extra.CheckNumber.Multiplier % 2 == 1);
    const QString number = CheckNumber(873255, 396622, {1, 1, 0, 1}, extra.CheckNumber);
    FUZZ_CHECK(number.size() >= 3 && number.size() <= 6);
    IsOpenableAddress(extra.EntryMailAddress);
    // A file that QSettings cannot parse is refused rather than overwritten.
    if (extra.Save(iniDir, &error))
        FUZZ_CHECK(ExtraSettings::Load(iniDir) == extra);
    return 0;
}
