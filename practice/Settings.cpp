#include "practice/Settings.h"

#include "platform/CodePage.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

struct NumberSlotItem {
    int Index;
};
struct TextSlotItem {
    int Index;
};

// One line of the file: a named field of its type, or one of the slots.
using Item = std::variant<QString Settings::*, bool Settings::*, quint8 Settings::*, qint32 Settings::*,
                          float Settings::*, NumberSlotItem, TextSlotItem>;

constexpr int NamedItemCount = 18;

// The named items, lines 1 to 18 of the file.
constexpr std::array<Item, NamedItemCount> NamedItems{
    &Settings::Reserved1,    &Settings::Reserved2,          &Settings::CurrentSet,
    &Settings::WindowTop,    &Settings::WindowLeft,         &Settings::Reserved6,
    &Settings::DotSize,      &Settings::HideDetailAfterRun, &Settings::GuideMissedOnly,
    &Settings::MissSoundOff, &Settings::Reserved11,         &Settings::MailerManual,
    &Settings::WeakMargin,   &Settings::Initialised,        &Settings::SaveAborted,
    &Settings::Top99ByDate,  &Settings::Reserved17,         &Settings::BackSpaceMode,
};

constexpr Item MakeItem(int line) {
    if (line < NamedItemCount)
        return NamedItems[std::size_t(line)];
    const int slot = (line - NamedItemCount) / 2;
    if ((line - NamedItemCount) % 2 == 0)
        return Item(NumberSlotItem{slot});
    return Item(TextSlotItem{slot});
}

// Each item is constructed in place: assigning another alternative to a variant in a constant
// expression is beyond some compilers.
template <std::size_t... Line>
constexpr std::array<Item, sizeof...(Line)> MakeItems(std::index_sequence<Line...>) {
    return {MakeItem(int(Line))...};
}

// The items in file order: line N of the file is item N. Reading and writing both walk this table.
constexpr std::array<Item, SettingsItemCount> Items =
    MakeItems(std::make_index_sequence<SettingsItemCount>{});

static_assert(NamedItemCount + 2 * SettingsSlotCount == SettingsItemCount);

// Calls use(field) with a reference to the item's field in `settings`.
template <typename S, typename Use> void WithField(S& settings, const Item& item, Use&& use) {
    std::visit(
        [&](auto ref) {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, NumberSlotItem>)
                use(settings.NumberSlots[ref.Index]);
            else if constexpr (std::is_same_v<Ref, TextSlotItem>)
                use(settings.TextSlots[ref.Index]);
            else
                use(settings.*ref);
        },
        item);
}

QString TextOf(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// Writing ----------------------------------------------------------------------------------

QString ItemText(const QString& text) {
    // One item per line: a line break inside a text would move every later item.
    QString flat = text;
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    return u'"' + flat + u'"';
}

QString ItemText(bool value) {
    return value ? u"#TRUE#"_s : u"#FALSE#"_s;
}

QString ItemText(quint8 value) {
    return QString::number(value);
}

QString ItemText(qint32 value) {
    return QString::number(value);
}

// The shortest decimal that reads back as the same single, never in exponent form.
QString ItemText(float value) {
    if (!std::isfinite(value))
        return u"0"_s;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Reading ----------------------------------------------------------------------------------

bool ReadItem(QStringView line, QString& value) {
    // Everything between the first and the last quote, so a quote inside the text survives.
    const qsizetype first = line.indexOf(u'"');
    const qsizetype last = line.lastIndexOf(u'"');
    if (first < 0 || last == first)
        return false;
    value = line.sliced(first + 1, last - first - 1).toString();
    return true;
}

bool ReadItem(QStringView line, bool& value) {
    const QStringView word = line.trimmed();
    if (word.compare(u"#TRUE#", Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (word.compare(u"#FALSE#", Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    bool ok = false;
    const int number = word.toInt(&ok);
    if (ok)
        value = number != 0;
    return ok;
}

bool ReadItem(QStringView line, quint8& value) {
    bool ok = false;
    const int number = line.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > 255)
        return false;
    value = quint8(number);
    return true;
}

bool ReadItem(QStringView line, qint32& value) {
    bool ok = false;
    const qint32 number = line.trimmed().toInt(&ok);
    if (ok)
        value = number;
    return ok;
}

bool ReadItem(QStringView line, float& value) {
    // Accepts 0.15, .15 and 1.5E-01 alike.
    bool ok = false;
    const float number = line.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

QString LineList(const QList<int>& lines) {
    constexpr int Shown = 10;
    QStringList texts;
    for (int i = 0; i < lines.size() && i < Shown; ++i)
        texts << QString::number(lines[i]);
    QString list = texts.join(u", "_s) + u" 行目"_s;
    if (lines.size() > Shown)
        list += u"ほか %1 行"_s.arg(lines.size() - Shown);
    return list;
}

QString SettingsPath(const QString& dataDir) {
    return DataPath(dataDir, u"ComEW.pql"_s);
}

void AddProblem(QString& problems, const QString& problem) {
    if (!problems.isEmpty())
        problems += u'\n';
    problems += problem;
}

// CR LF, LF alone and CR alone all end a line: a file edited elsewhere keeps its items. Cut by
// hand, as a regular expression costs more than reading every item. At most maxLines: the rest
// of a longer file is never read.
QList<QStringView> Lines(QStringView text, qsizetype maxLines) {
    QList<QStringView> lines;
    lines.reserve(maxLines);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && lines.size() < maxLines; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (lines.size() < maxLines)
        lines << text.sliced(start);
    return lines;
}

} // namespace

SettingsParse ParseSettings(const QByteArray& fileBytes, int itemCount) {
    SettingsParse parse;
    itemCount = std::clamp(itemCount, 0, SettingsItemCount);

    const QString text = FromAnsi(fileBytes);
    // One line more than the items, for the break that ends the last one.
    QList<QStringView> lines = Lines(text, itemCount + 1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line

    // A bad line costs only its own item: item N is always taken from line N.
    QList<int> badLines;
    const int available = int(std::min<qsizetype>(lines.size(), itemCount));
    for (int i = 0; i < available; ++i) {
        bool ok = false;
        WithField(parse.Values, Items[i], [&](auto& field) { ok = ReadItem(lines[i], field); });
        if (ok)
            ++parse.ItemsRead;
        else
            badLines << i + 1;
    }

    if (available < itemCount)
        AddProblem(parse.Problem,
                   u"%1 行で終わっています（%2 行あるはずです）。"_s.arg(available).arg(itemCount));
    if (!badLines.isEmpty())
        AddProblem(parse.Problem, u"読めない行があります: %1。"_s.arg(LineList(badLines)));
    return parse;
}

QByteArray SerializeSettings(const Settings& settings) {
    QString text;
    text.reserve(2048);
    for (const Item& item : Items) {
        WithField(settings, item, [&](const auto& field) { text += ItemText(field); });
        text += u"\r\n"_s;
    }
    return ToAnsi(text);
}

bool WriteSettingsFile(const QString& dataDir, const Settings& settings, QString* error) {
    return ReplaceFile(SettingsPath(dataDir), SerializeSettings(settings), error);
}

SettingsLoad LoadSettings(const QString& dataDir) {
    SettingsLoad load;
    const QString path = SettingsPath(dataDir);
    const QString legacyPath = DataPath(dataDir, u"Common.pql"_s);
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString shownLegacyPath = QDir::toNativeSeparators(legacyPath);
    QString error;

    if (!PathMissing(legacyPath)) {
        QByteArray bytes;
        if (ReadExistingFile(legacyPath, &bytes, &error, MaxSettingsFileBytes(LegacySettingsItemCount))) {
            const SettingsParse legacy = ParseSettings(bytes, LegacySettingsItemCount);
            load.Values = legacy.Values;
            if (!legacy.Problem.isEmpty())
                AddProblem(load.Problem,
                           u"「%1」の一部を読めませんでした。%2"_s.arg(shownLegacyPath, legacy.Problem));
            // The old file goes only once the new one holds its items.
            if (!WriteSettingsFile(dataDir, load.Values, &error)) {
                AddProblem(load.Problem, error);
                return load;
            }
            if (!QFile::remove(legacyPath))
                AddProblem(load.Problem,
                           u"「%1」を削除できませんでした。次の起動でもう一度読み込まれ、"
                           u"「%2」の内容はその 13 項目で置き換わります。"_s.arg(shownLegacyPath, shownPath));
            return load;
        }
        AddProblem(load.Problem, error);
    }

    if (!PathMissing(path)) {
        QByteArray bytes;
        if (!ReadExistingFile(path, &bytes, &error, MaxSettingsFileBytes())) {
            AddProblem(load.Problem, error);
            load.Readable = false;
            return load;
        }
        const SettingsParse parse = ParseSettings(bytes);
        load.Values = parse.Values;
        // The damaged file stays as it is until the next save.
        if (!parse.Problem.isEmpty())
            AddProblem(load.Problem,
                       u"「%1」の一部を読めませんでした。%2\n読めなかった設定は初期値になります。"
                       u"このファイルは次の保存のときに、読めた設定と初期値で書き直されます。"_s.arg(
                           shownPath, parse.Problem));
        return load;
    }

    if (!WriteSettingsFile(dataDir, load.Values, &error))
        AddProblem(load.Problem, error);
    return load;
}

void ApplySettingsDefaults(Settings& settings) {
    qint32& step = settings.Number(NumberSlot::SizeStep);
    if (step == 0)
        step = UseOf(NumberSlot::SizeStep).Default;
    if (settings.DotSize == 0)
        settings.DotSize = 3;
    if (settings.Text(TextSlot::FontName).isEmpty()) {
        settings.Text(TextSlot::FontName) = TextOf(UseOf(TextSlot::FontName).Default);
        settings.Text(TextSlot::FontBold) = TextOf(UseOf(TextSlot::FontBold).Default);
    }
    if (settings.WeakMargin == 0)
        settings.WeakMargin = 0.15f;
    if (!settings.Initialised) {
        settings.Initialised = true;
        settings.Number(NumberSlot::MissLimit) = UseOf(NumberSlot::MissLimit).Default;
    }
}
