#include "app/ExtraSettings.h"

#include "storage/RecordFile.h"

#include <QSettings>
#include <QStringList>

#include <array>
#include <numeric>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// A field of the settings, to read into or write from.
template <typename T> using FieldOf = T& (*)(ExtraSettings&);

// Text as written, trimmed when read.
struct TextKey {
    FieldOf<QString> Field;
};
// Decimal, or hexadecimal after "0x" when read.
struct NumberKey {
    FieldOf<quint64> Field;
    bool (*Valid)(quint64) = nullptr;
};
// 0 to 99.
struct SmallKey {
    FieldOf<int> Field;
    bool (*Valid)(int) = nullptr;
};
// "true" or "false"; "1" and "0" are read too.
struct FlagKey {
    FieldOf<bool> Field;
    std::optional<ExtraSettings::Switch> Menu = {}; // the check mark that writes this key alone
};
// One of a few words, in any case, so that the file reads well when edited by hand. A value
// without a word is written as the default's word, or not at all when the default has none.
template <typename T> struct ChoiceKey {
    FieldOf<T> Field;
    const QStringList* Names;
};

struct Key {
    QString Name; // "Section/Key"
    std::variant<TextKey, NumberKey, SmallKey, FlagKey, ChoiceKey<int>, ChoiceKey<bool>> Value;
};

const QStringList SetNames{u"1500"_s, u"A-F"_s, u"G-P"_s, u"Q-Z"_s};
const QStringList RangeNames{u"30"_s, u"90"_s, u"all"_s};
const QStringList HeatViewNames{u"MissRate"_s, u"MeanTime"_s};

// Every key of the file. A key's default is its field in a default-constructed ExtraSettings;
// a missing or unreadable value, or one that breaks the key's rule, keeps it.
const std::array<Key, 17> Keys{
    Key{u"Entry/MailAddress"_s, TextKey{[](ExtraSettings& e) -> QString& { return e.EntryMailAddress; }}},
    Key{u"Entry/PageAddress"_s, TextKey{[](ExtraSettings& e) -> QString& { return e.EntryPageAddress; }}},
    Key{u"Ranking/SiteAddress"_s, TextKey{[](ExtraSettings& e) -> QString& { return e.RankingSiteAddress; }}},
    Key{u"CheckNumber/Seed"_s, NumberKey{[](ExtraSettings& e) -> quint64& { return e.CheckNumber.Seed; }}},
    // Odd, or the mixing would lose inputs.
    Key{u"CheckNumber/Multiplier"_s,
        NumberKey{[](ExtraSettings& e) -> quint64& { return e.CheckNumber.Multiplier; },
                  [](quint64 value) { return value % 2 == 1; }}},
    // Coprime to 100, or the substitution would not be a permutation.
    Key{u"CheckNumber/SubstitutionStep"_s,
        SmallKey{[](ExtraSettings& e) -> int& { return e.CheckNumber.SubstitutionStep; },
                 [](int value) { return std::gcd(value, 100) == 1; }}},
    Key{u"CheckNumber/SubstitutionOffset"_s,
        SmallKey{[](ExtraSettings& e) -> int& { return e.CheckNumber.SubstitutionOffset; }}},
    // The main window's set (-1) is left unwritten: it follows whatever set is chosen there.
    Key{u"ProgressChart/Set"_s,
        ChoiceKey<int>{[](ExtraSettings& e) -> int& { return e.Chart.Set; }, &SetNames}},
    Key{u"ProgressChart/Range"_s,
        ChoiceKey<int>{[](ExtraSettings& e) -> int& { return e.Chart.Range; }, &RangeNames}},
    Key{u"ProgressChart/History"_s, FlagKey{[](ExtraSettings& e) -> bool& { return e.Chart.History; }}},
    Key{u"ProgressChart/Drill"_s, FlagKey{[](ExtraSettings& e) -> bool& { return e.Chart.Drill; }}},
    Key{u"KeyHeat/View"_s,
        ChoiceKey<bool>{[](ExtraSettings& e) -> bool& { return e.KeyHeatByTime; }, &HeatViewNames}},
    Key{u"Keyboard/Guard"_s, FlagKey{[](ExtraSettings& e) -> bool& { return e.KeyboardGuard; },
                                     ExtraSettings::Switch::KeyboardGuard}},
    Key{u"Ghost/On"_s,
        FlagKey{[](ExtraSettings& e) -> bool& { return e.Ghost; }, ExtraSettings::Switch::Ghost}},
    Key{u"Ghost/LapDifference"_s, FlagKey{[](ExtraSettings& e) -> bool& { return e.GhostLapDifference; },
                                          ExtraSettings::Switch::GhostLapDifference}},
    Key{u"Meanings/Dictionary"_s, TextKey{[](ExtraSettings& e) -> QString& { return e.MeaningsDictionary; }}},
    Key{u"Speech/Practice"_s, FlagKey{[](ExtraSettings& e) -> bool& { return e.SpeakPractice; },
                                      ExtraSettings::Switch::SpeakPractice}},
};

QString Trimmed(const QSettings& file, const QString& key) {
    return file.value(key).toString().trimmed();
}

QString FlagText(bool on) {
    return on ? u"true"_s : u"false"_s;
}

// Reading: `value` holds the default and keeps it unless the file has a valid value.
void Read(const QSettings& file, const QString& key, const TextKey&, QString& value) {
    value = Trimmed(file, key);
}

void Read(const QSettings& file, const QString& key, const NumberKey& rule, quint64& value) {
    bool ok = false;
    const quint64 read = Trimmed(file, key).toULongLong(&ok, 0);
    if (ok && (!rule.Valid || rule.Valid(read)))
        value = read;
}

void Read(const QSettings& file, const QString& key, const SmallKey& rule, int& value) {
    bool ok = false;
    const int read = Trimmed(file, key).toInt(&ok);
    if (ok && read >= 0 && read < 100 && (!rule.Valid || rule.Valid(read)))
        value = read;
}

void Read(const QSettings& file, const QString& key, const FlagKey&, bool& value) {
    const QString text = Trimmed(file, key).toLower();
    if (text == u"true"_s || text == u"1"_s)
        value = true;
    else if (text == u"false"_s || text == u"0"_s)
        value = false;
}

template <typename T>
void Read(const QSettings& file, const QString& key, const ChoiceKey<T>& choice, T& value) {
    const QString text = Trimmed(file, key);
    const QStringList& names = *choice.Names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (text.compare(names[i], Qt::CaseInsensitive) == 0) {
            value = T(i);
            return;
        }
    }
}

// Writing: `fallback` is the default, for a value that has no text.
void Write(QSettings& file, const QString& key, const TextKey&, const QString& value, const QString&) {
    file.setValue(key, value);
}

void Write(QSettings& file, const QString& key, const NumberKey&, quint64 value, quint64) {
    file.setValue(key, QString::number(value));
}

void Write(QSettings& file, const QString& key, const SmallKey&, int value, int) {
    file.setValue(key, value);
}

void Write(QSettings& file, const QString& key, const FlagKey&, bool value, bool) {
    file.setValue(key, FlagText(value));
}

template <typename T>
void Write(QSettings& file, const QString& key, const ChoiceKey<T>& choice, T value, T fallback) {
    const QStringList& names = *choice.Names;
    const qsizetype count = names.size();
    const qsizetype index =
        qsizetype(value) >= 0 && qsizetype(value) < count ? qsizetype(value) : qsizetype(fallback);
    if (index >= 0 && index < count)
        file.setValue(key, names[index]);
    else
        file.remove(key);
}

bool Synced(QSettings& file, const QString& path, QString* error) {
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    if (error)
        *error = u"「%1」に保存できませんでした。"_s.arg(path);
    return false;
}

} // namespace

QString ExtraSettings::FileName() {
    return u"picorant.ini"_s;
}

ExtraSettings ExtraSettings::Load(const QString& dataDir) {
    ExtraSettings extra;
    const QSettings file(DataPath(dataDir, FileName()), QSettings::IniFormat);
    for (const Key& key : Keys)
        std::visit([&](const auto& rule) { Read(file, key.Name, rule, rule.Field(extra)); }, key.Value);
    return extra;
}

bool ExtraSettings::Save(const QString& dataDir, QString* error) const {
    const QString path = DataPath(dataDir, FileName());
    QSettings file(path, QSettings::IniFormat);
    // The table's fields are writable references: they are taken from copies.
    ExtraSettings values = *this;
    ExtraSettings defaults;
    for (const Key& key : Keys)
        std::visit(
            [&](const auto& rule) { Write(file, key.Name, rule, rule.Field(values), rule.Field(defaults)); },
            key.Value);
    return Synced(file, path, error);
}

bool ExtraSettings::SaveSwitch(const QString& dataDir, Switch which, bool on, QString* error) {
    const QString path = DataPath(dataDir, FileName());
    QSettings file(path, QSettings::IniFormat);
    for (const Key& key : Keys) {
        const FlagKey* flag = std::get_if<FlagKey>(&key.Value);
        if (flag && flag->Menu == which)
            file.setValue(key.Name, FlagText(on));
    }
    return Synced(file, path, error);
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
