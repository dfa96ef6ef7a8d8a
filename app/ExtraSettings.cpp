#include "app/ExtraSettings.h"

#include "storage/RecordFile.h"

#include <QSettings>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

const QString MailKey = u"Entry/MailAddress"_s;
const QString PageKey = u"Entry/PageAddress"_s;
const QString SiteKey = u"Ranking/SiteAddress"_s;
const QString SeedKey = u"CheckNumber/Seed"_s;
const QString MultiplierKey = u"CheckNumber/Multiplier"_s;
const QString StepKey = u"CheckNumber/SubstitutionStep"_s;
const QString OffsetKey = u"CheckNumber/SubstitutionOffset"_s;
const QString ChartSetKey = u"ProgressChart/Set"_s;
const QString ChartRangeKey = u"ProgressChart/Range"_s;
const QString ChartHistoryKey = u"ProgressChart/History"_s;
const QString ChartDrillKey = u"ProgressChart/Drill"_s;
const QString HeatViewKey = u"KeyHeat/View"_s;
const QString GuardKey = u"Keyboard/Guard"_s;
const QString GhostKey = u"Ghost/On"_s;
const QString GhostLapsKey = u"Ghost/LapDifference"_s;
const QString MissRateView = u"MissRate"_s;
const QString MeanTimeView = u"MeanTime"_s;

// The chart's choices are written as words, so that the file reads well when edited by hand.
const QString SetNames[] = {u"1500"_s, u"A-F"_s, u"G-P"_s, u"Q-Z"_s};
const QString RangeNames[] = {u"30"_s, u"90"_s, u"all"_s};

int IndexOf(const QSettings& file, const QString& key, const QString* names, int count, int fallback) {
    const QString text = file.value(key).toString().trimmed();
    for (int i = 0; i < count; ++i) {
        if (text.compare(names[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return fallback;
}

bool Flag(const QSettings& file, const QString& key, bool fallback) {
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == u"true"_s || text == u"1"_s)
        return true;
    if (text == u"false"_s || text == u"0"_s)
        return false;
    return fallback;
}

// A number as written in the file, or the default when it is missing or not a number.
quint64 Unsigned(const QSettings& file, const QString& key, quint64 fallback) {
    bool ok = false;
    const quint64 value = file.value(key).toString().trimmed().toULongLong(&ok, 0);
    return ok ? value : fallback;
}

int Small(const QSettings& file, const QString& key, int fallback) {
    bool ok = false;
    const int value = file.value(key).toString().trimmed().toInt(&ok);
    return ok && value >= 0 && value < 100 ? value : fallback;
}

} // namespace

QString ExtraSettings::FileName() {
    return u"picorant.ini"_s;
}

ExtraSettings ExtraSettings::Load(const QString& dataDir) {
    ExtraSettings extra;
    const QSettings file(DataPath(dataDir, FileName()), QSettings::IniFormat);
    extra.EntryMailAddress = file.value(MailKey).toString().trimmed();
    extra.EntryPageAddress = file.value(PageKey).toString().trimmed();
    extra.RankingSiteAddress = file.value(SiteKey).toString().trimmed();

    const CheckNumberConstants defaults;
    CheckNumberConstants& check = extra.CheckNumber;
    check.Seed = Unsigned(file, SeedKey, defaults.Seed);
    check.Multiplier = Unsigned(file, MultiplierKey, defaults.Multiplier);
    if (check.Multiplier % 2 == 0)
        check.Multiplier = defaults.Multiplier;
    check.SubstitutionStep = Small(file, StepKey, defaults.SubstitutionStep);
    if (std::gcd(check.SubstitutionStep, 100) != 1)
        check.SubstitutionStep = defaults.SubstitutionStep;
    check.SubstitutionOffset = Small(file, OffsetKey, defaults.SubstitutionOffset);

    const ChartChoices chart;
    extra.Chart.Set = IndexOf(file, ChartSetKey, SetNames, 4, chart.Set);
    extra.Chart.Range = IndexOf(file, ChartRangeKey, RangeNames, 3, chart.Range);
    extra.Chart.History = Flag(file, ChartHistoryKey, chart.History);
    extra.Chart.Drill = Flag(file, ChartDrillKey, chart.Drill);
    // Anything but the other view's name keeps the default.
    extra.KeyHeatByTime =
        file.value(HeatViewKey).toString().trimmed().compare(MeanTimeView, Qt::CaseInsensitive) == 0;
    extra.KeyboardGuard = Flag(file, GuardKey, true);
    extra.Ghost = Flag(file, GhostKey, false);
    extra.GhostLapDifference = Flag(file, GhostLapsKey, false);
    return extra;
}

bool ExtraSettings::Save(const QString& dataDir, QString* error) const {
    const QString path = DataPath(dataDir, FileName());
    QSettings file(path, QSettings::IniFormat);
    file.setValue(MailKey, EntryMailAddress);
    file.setValue(PageKey, EntryPageAddress);
    file.setValue(SiteKey, RankingSiteAddress);
    file.setValue(SeedKey, QString::number(CheckNumber.Seed));
    file.setValue(MultiplierKey, QString::number(CheckNumber.Multiplier));
    file.setValue(StepKey, CheckNumber.SubstitutionStep);
    file.setValue(OffsetKey, CheckNumber.SubstitutionOffset);
    // The main window's set is left unwritten: it follows whatever set is chosen there.
    if (Chart.Set >= 0 && Chart.Set < 4)
        file.setValue(ChartSetKey, SetNames[Chart.Set]);
    else
        file.remove(ChartSetKey);
    file.setValue(ChartRangeKey,
                  RangeNames[Chart.Range >= 0 && Chart.Range < 3 ? Chart.Range : ChartChoices{}.Range]);
    file.setValue(ChartHistoryKey, Chart.History ? u"true"_s : u"false"_s);
    file.setValue(ChartDrillKey, Chart.Drill ? u"true"_s : u"false"_s);
    file.setValue(HeatViewKey, KeyHeatByTime ? MeanTimeView : MissRateView);
    file.setValue(GuardKey, KeyboardGuard ? u"true"_s : u"false"_s);
    file.setValue(GhostKey, Ghost ? u"true"_s : u"false"_s);
    file.setValue(GhostLapsKey, GhostLapDifference ? u"true"_s : u"false"_s);
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    if (error)
        *error = u"「%1」に保存できませんでした。"_s.arg(path);
    return false;
}

bool ExtraSettings::SaveSwitch(const QString& dataDir, Switch which, bool on, QString* error) {
    const QString path = DataPath(dataDir, FileName());
    QSettings file(path, QSettings::IniFormat);
    const QString& key = which == Switch::Ghost                ? GhostKey
                         : which == Switch::GhostLapDifference ? GhostLapsKey
                                                               : GuardKey;
    file.setValue(key, on ? u"true"_s : u"false"_s);
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    if (error)
        *error = u"「%1」に保存できませんでした。"_s.arg(path);
    return false;
}

bool IsOpenableAddress(const QString& address) {
    static const QString schemes[] = {u"http://"_s, u"https://"_s, u"mailto:"_s};
    for (const QChar c : address) {
        // A line break or blank could carry a second command or header.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    for (const QString& scheme : schemes) {
        if (address.startsWith(scheme, Qt::CaseInsensitive) && address.size() > scheme.size())
            return true;
    }
    return false;
}

bool IsMailAddress(const QString& address) {
    if (!IsOpenableAddress(u"mailto:"_s + address))
        return false;
    static const QString extras = u"?&,;<>\"()[]\\:"_s;
    for (const QChar c : address) {
        if (extras.contains(c))
            return false;
    }
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@'))
        return false;
    const QString domain = address.mid(at + 1);
    return domain.contains(u'.') && !domain.startsWith(u'.') && !domain.endsWith(u'.') &&
           !domain.contains(u".."_s);
}
