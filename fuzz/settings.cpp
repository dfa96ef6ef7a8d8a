// The settings file "ComEW.pql", the legacy "Common.pql" it is migrated from, and the program's
// own "picorant.ini" (the same bytes in each).

#include "FuzzSupport.h"

#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "practice/Settings.h"

using namespace Qt::StringLiterals;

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

    const QString dir = fuzz::DataFolder();
    fuzz::Put(dir, u"ComEW.pql"_s, bytes);
    const SettingsLoad load = LoadSettings(dir);
    FUZZ_CHECK(load.Readable && load.Values == parse.Values);
    QString error;
    FUZZ_CHECK(WriteSettingsFile(dir, load.Values, &error));
    FUZZ_CHECK(LoadSettings(dir).Problem.isEmpty());

    // The legacy file: its 13 items move into a new "ComEW.pql".
    const QString legacyDir = fuzz::DataFolder();
    fuzz::Put(legacyDir, u"Common.pql"_s, bytes);
    LoadSettings(legacyDir);
    FUZZ_CHECK(ParseSettings(fuzz::Get(legacyDir, u"ComEW.pql"_s)).Problem.isEmpty());

    // The INI file: whatever it holds, the loaded constants make a valid check number.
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
