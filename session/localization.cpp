// Builds the translation table from the compiled-in texts and answers lookups
// in the language in force.
#include "session/localization.h"

#include "session/language.h"
#include "session/translations.h"

#include <QLocale>

namespace l10n {

// Compiled-in texts are gathered once into two hash tables, one of plain texts and one of plural
// forms, both keyed by language and then by text key. tr() and qtr() read them in the current
// language; with arguments they go through lookupCounted(), which picks a plural form and lets
// format() fill in the numbers. Dates take a separate path: mediumDate() reshapes the long date
// pattern of the language's locale.
std::span<const LanguageTexts> languageTables()
{
    static const LanguageTexts tables[] = {
        {"de", germanTexts()},
        {"es", spanishTexts()},
        {"fr", frenchTexts()},
        {"it", italianTexts()},
        {"ja", japaneseTexts()},
        {"ko", koreanTexts()},
        {"pt-BR", brazilianPortugueseTexts()},
        {"ru", russianTexts()},
    };
    // The span only points at the array, which therefore has to be static to outlive the call.
    return tables;
}

TranslationTable buildTranslationTable()
{
    TranslationTable table;
    // These references stay valid while further languages are inserted, since an unordered_map
    // never moves its elements.
    TextMap& en = table["en"];
    TextMap& zhHans = table["zh-Hans"];
    TextMap& zhHant = table["zh-Hant"];
    for (const BaseText& entry : baseTranslations()) {
        // emplace() keeps the first text when a key occurs twice.
        en.emplace(entry.key, entry.en);
        zhHans.emplace(entry.key, entry.zhHans);
        zhHant.emplace(entry.key, entry.zhHant);
    }
    for (const LanguageTexts& language : languageTables()) {
        TextMap& texts = table[std::string(language.code)];
        for (const Text& entry : language.texts)
            texts.emplace(entry.key, entry.text);
    }
    return table;
}

std::span<const LanguagePlurals> pluralTables()
{
    // Japanese, Korean and Chinese have no entry; findForms() gives null for them and the plain
    // text is used.
    static const LanguagePlurals tables[] = {
        {"en", englishPlurals()}, {"de", germanPlurals()},  {"es", spanishPlurals()},
        {"fr", frenchPlurals()},  {"it", italianPlurals()}, {"pt-BR", brazilianPortuguesePlurals()},
        {"ru", russianPlurals()},
    };
    return tables;
}

PluralCategory pluralCategory(std::string_view language, std::int64_t n)
{
    const std::int64_t i = n < 0 ? -n : n;
    if (language == "ru") {
        // 1 and 21 are one, 2 and 24 are few, while 5, 11, 12 and 111 are many: the teens are
        // excluded by the test on the last two digits.
        if (i % 10 == 1 && i % 100 != 11)
            return PluralCategory::one;
        if (i % 10 >= 2 && i % 10 <= 4 && (i % 100 < 12 || i % 100 > 14))
            return PluralCategory::few;
        return PluralCategory::many;
    }
    if (language == "ja" || language == "ko" || language.starts_with("zh"))
        return PluralCategory::other;
    if (language == "fr" || language == "pt-BR")
        return i <= 1 ? PluralCategory::one : PluralCategory::other;
    return i == 1 ? PluralCategory::one : PluralCategory::other;
}

PluralTable buildPluralTable()
{
    PluralTable table;
    for (const LanguagePlurals& language : pluralTables()) {
        auto& texts = table[std::string(language.code)];
        for (const PluralText& entry : language.texts) {
            PluralForms forms;
            forms.counted = entry.counted;
            // The order has to match PluralCategory, because lookupCounted() uses the category's
            // value as the index. A null entry becomes an empty string, as a std::string must not
            // be built from a null pointer.
            const char* given[] = {entry.one, entry.few, entry.many, entry.other};
            for (std::size_t i = 0; i < forms.forms.size(); ++i)
                forms.forms[i] = given[i] ? given[i] : "";
            texts.emplace(entry.key, std::move(forms));
        }
    }
    return table;
}

const PluralTable& pluralTable()
{
    static const PluralTable table = buildPluralTable();
    return table;
}

const TranslationTable& translationTable()
{
    // A function-local static: built once, and C++ makes concurrent first calls wait for it.
    static const TranslationTable table = buildTranslationTable();
    return table;
}

namespace {

// Returns a pointer into the table, or null if the language or the key is absent, so a caller can
// tell a missing text from an empty one.
const std::string* find(const TranslationTable& table, std::string_view language, std::string_view key)
{
    const auto texts = table.find(language);
    if (texts == table.end())
        return nullptr;
    const auto text = texts->second.find(key);
    return text == texts->second.end() ? nullptr : &text->second;
}

} // namespace

std::string lookup(const TranslationTable& table, std::string_view language, std::string_view key)
{
    if (const std::string* text = find(table, language, key))
        return *text;
    if (const std::string* text = find(table, FALLBACK_LANGUAGE, key))
        return *text;
    return std::string(key);
}

std::string format(std::string_view pattern, std::initializer_list<std::int64_t> args)
{
    constexpr std::string_view PLACEHOLDER = "%d";
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    auto next = args.begin();
    std::size_t from = 0;
    // Stops at the last placeholder or the last argument, whichever comes first: "%d of %d" with
    // only 3 gives "3 of %d". The search runs over the pattern, never over the numbers already
    // inserted.
    for (std::size_t at = pattern.find(PLACEHOLDER); at != std::string_view::npos && next != args.end();
         at = pattern.find(PLACEHOLDER, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(std::to_string(*next++));
        from = at + PLACEHOLDER.size();
    }
    // Copies what follows the last filled placeholder, or the whole pattern if nothing was filled.
    out.append(pattern.substr(from));
    return out;
}

namespace {

const PluralForms* findForms(const PluralTable& plurals, std::string_view language, std::string_view key)
{
    const auto texts = plurals.find(language);
    if (texts == plurals.end())
        return nullptr;
    const auto forms = texts->second.find(key);
    return forms == texts->second.end() ? nullptr : &forms->second;
}

} // namespace

std::string lookupCounted(const TranslationTable& table, const PluralTable& plurals,
                          std::string_view language, std::string_view key,
                          std::initializer_list<std::int64_t> args)
{
    // The counted forms belong to the language whose text is shown.
    const std::string_view shown = find(table, language, key) ? language : FALLBACK_LANGUAGE;
    // Looked up in the language whose text was found, so an English fallback text also gets its
    // number judged by English rules.
    const PluralForms* forms = findForms(plurals, shown, key);
    // Without forms, or when the counting argument was not passed, the plain text is filled
    // instead.
    if (!forms || forms->counted < 0 || std::size_t(forms->counted) >= args.size())
        return format(lookup(table, language, key), args);
    const auto n = *(args.begin() + forms->counted);
    // With counted 1 and arguments 5 and 2, the 2 decides, which in Russian asks for the few form.
    const std::string& form = forms->forms[std::size_t(pluralCategory(shown, n))];
    const std::string& other = forms->forms[std::size_t(PluralCategory::other)];
    // An empty form gives way to the other form, and if that is empty too, to the plain text.
    const std::string& chosen = form.empty() ? other : form;
    return format(chosen.empty() ? lookup(table, language, key) : chosen, args);
}

std::string tr(std::string_view key)
{
    return lookup(translationTable(), currentLanguage(), key);
}

std::string tr(std::string_view key, std::initializer_list<std::int64_t> args)
{
    return lookupCounted(translationTable(), pluralTable(), currentLanguage(), key, args);
}

QString qtr(std::string_view key)
{
    return QString::fromStdString(tr(key));
}

QString qtr(std::string_view key, std::initializer_list<std::int64_t> args)
{
    return QString::fromStdString(tr(key, args));
}

std::string dateLocaleName(std::string_view language)
{
    return language == FALLBACK_LANGUAGE ? std::string("en_US") : std::string(language);
}

} // namespace l10n

namespace l10n {
namespace {

// Besides space and comma, this takes the ideographic comma, the fullwidth comma and the no-break
// space.
bool isDateSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QChar(0x3001) || c == QChar(0xFF0C) ||
           c == QChar(0x00A0);
}

// Removes the weekday field (a run of three or more unquoted "d") and the
// separators that tied it to the rest of the pattern.
QString withoutWeekday(const QString& pattern)
{
    QString out;
    // Text between single quotes is literal in a date pattern, so a "d" inside a word such as 'de'
    // must be copied and not taken for a field.
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        // Only an unquoted "d" extends the run; any other character is copied singly. Runs of one
        // or two are the day of the month and stay.
        qsizetype run = 1;
        while (!quoted && c == QLatin1Char('d') && i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (quoted || c != QLatin1Char('d') || run < 3) {
            out += pattern.mid(i, run);
            i += run;
            continue;
        }
        i += run;
        while (i < pattern.size() && isDateSeparator(pattern[i]))
            ++i; // "dddd, d MMM": the separator after it
        // Only a weekday at the end of the pattern takes the separators before it along; elsewhere
        // they still divide the remaining fields.
        if (i == pattern.size())
            while (!out.isEmpty() && isDateSeparator(out.back()))
                out.chop(1); // "d MMM y dddd": the separator before it
    }
    return out.trimmed();
}

} // namespace

QString mediumDate(const QDate& date, std::string_view language)
{
    const QLocale locale(QString::fromStdString(dateLocaleName(language)));
    QString pattern = withoutWeekday(locale.dateFormat(QLocale::LongFormat));
    // Turns the full month name into the abbreviated one: "d MMMM yyyy" becomes "d MMM yyyy". A
    // pattern with a numeric month has no "MMMM" and stays as it is.
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, pattern);
}

} // namespace l10n
