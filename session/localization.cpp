// Builds the translation table from the compiled-in texts and answers lookups
// in the language in force.
#include "session/localization.h"

#include "session/language.h"
#include "session/translations.h"

namespace l10n {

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
    return tables;
}

TranslationTable buildTranslationTable()
{
    TranslationTable table;
    TextMap& en = table["en"];
    TextMap& zhHans = table["zh-Hans"];
    TextMap& zhHant = table["zh-Hant"];
    for (const BaseText& entry : baseTranslations()) {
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

const TranslationTable& translationTable()
{
    // A function-local static: built once, and C++ makes concurrent first calls wait for it.
    static const TranslationTable table = buildTranslationTable();
    return table;
}

namespace {

const std::string* find(const TranslationTable& table, std::string_view language, std::string_view key)
{
    const auto texts = table.find(language);
    if (texts == table.end())
        return nullptr;
    const auto text = texts->second.find(key);
    return text == texts->second.end() ? nullptr : &text->second;
}

}  // namespace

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
    for (std::size_t at = pattern.find(PLACEHOLDER); at != std::string_view::npos && next != args.end();
         at = pattern.find(PLACEHOLDER, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(std::to_string(*next++));
        from = at + PLACEHOLDER.size();
    }
    out.append(pattern.substr(from));
    return out;
}

std::string tr(std::string_view key) { return lookup(translationTable(), currentLanguage(), key); }

std::string tr(std::string_view key, std::initializer_list<std::int64_t> args)
{
    return format(tr(key), args);
}

QString qtr(std::string_view key) { return QString::fromStdString(tr(key)); }

QString qtr(std::string_view key, std::initializer_list<std::int64_t> args)
{
    return QString::fromStdString(tr(key, args));
}

std::string dateLocaleName(std::string_view language)
{
    return language == FALLBACK_LANGUAGE ? std::string("en_US") : std::string(language);
}

}  // namespace l10n
