// The interface texts: one built-in table of every key in every supported
// language, and the lookup that answers in the language in force
// (currentLanguage), falling back to English and then to the key itself.
//
// Call sites inside QObject classes must write l10n::tr: an unqualified tr
// there finds QObject::tr, which silently returns the key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QDate>
#include <QString>

namespace l10n {

// In the order the settings menu lists them; English is the fallback.
inline constexpr std::array<std::string_view, 11> LANGUAGES = {
    "en", "zh-Hans", "zh-Hant", "de", "es", "fr", "it", "ja", "ko", "pt-BR", "ru",
};
inline constexpr std::string_view FALLBACK_LANGUAGE = "en";
// The game's screens use 219 keys; the application shell (menus, the update
// dialog, the empty-bank message, the saved-game notices) adds 26 kept after
// them, and what screen readers alone hear adds 23 more.
inline constexpr std::size_t SHELL_KEY_COUNT = 26;
inline constexpr std::size_t READER_KEY_COUNT = 23;
inline constexpr std::size_t KEY_COUNT = 219 + SHELL_KEY_COUNT + READER_KEY_COUNT;

// Lets the maps answer a std::string_view without building a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
using TranslationTable = std::unordered_map<std::string, TextMap, TextHash, std::equal_to<>>;

// The plural categories the supported languages use (CLDR names).
enum class PluralCategory { one, few, many, other };
// The category of a whole number in a language: English one/other, French one
// for 0 and 1, Russian one/few/many, Japanese, Korean and Chinese always other.
PluralCategory pluralCategory(std::string_view language, std::int64_t n);

// A counted text's forms by category (an empty form: use `other`) and the
// argument that chooses among them.
struct PluralForms {
    int counted = 0;
    std::array<std::string, 4> forms;
};
using PluralTable =
    std::unordered_map<std::string, std::unordered_map<std::string, PluralForms, TextHash, std::equal_to<>>,
                       TextHash, std::equal_to<>>;
PluralTable buildPluralTable();
const PluralTable& pluralTable();

// The text of key in language with its "%d"s filled: a counted text takes the
// form its number asks for; fallbacks as in lookup.
std::string lookupCounted(const TranslationTable& table, const PluralTable& plurals,
                          std::string_view language, std::string_view key,
                          std::initializer_list<std::int64_t> args);

// Assembles the table from the compiled-in texts; translationTable() keeps one copy.
TranslationTable buildTranslationTable();
// Built on first use (safe if two threads arrive together) and never changed afterwards.
const TranslationTable& translationTable();

// The text of key in language from table, else its English text, else the key itself.
std::string lookup(const TranslationTable& table, std::string_view language, std::string_view key);

// Fills each "%d" of pattern with the next argument, in order. A placeholder
// without an argument stays as it is; surplus arguments are ignored.
std::string format(std::string_view pattern, std::initializer_list<std::int64_t> args);

// The text of key in currentLanguage(), with the same fallbacks as lookup.
std::string tr(std::string_view key);
std::string tr(std::string_view key, std::initializer_list<std::int64_t> args);
QString qtr(std::string_view key);
QString qtr(std::string_view key, std::initializer_list<std::int64_t> args);

// The locale name for dates in a language: "en_US" for English, else the code itself.
std::string dateLocaleName(std::string_view language);

// A date in the medium style of a language's locale (between short and long:
// abbreviated month where the locale has one) and never with the weekday.
QString mediumDate(const QDate& date, std::string_view language);

} // namespace l10n
