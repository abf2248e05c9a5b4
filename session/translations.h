// The compiled-in texts the translation table is built from: one base list
// holding English and both Chinese scripts, and one list per other language.
// Only the table builder and the tests read these lists directly.
#pragma once

#include <span>
#include <string_view>

namespace l10n {

struct BaseText {
    const char* key;
    const char* en;
    const char* zhHans;
    const char* zhHant;
};

struct Text {
    const char* key;
    const char* text;
};

struct LanguageTexts {
    std::string_view code;
    std::span<const Text> texts;
};

// The forms of a counted text, chosen by the plural category of the argument
// at `counted` (0 = the first "%d"). A null form falls back to `other`.
struct PluralText {
    const char* key;
    int counted;
    const char* one;
    const char* few;
    const char* many;
    const char* other;
};

struct LanguagePlurals {
    std::string_view code;
    std::span<const PluralText> texts;
};

std::span<const BaseText> baseTranslations();

std::span<const Text> germanTexts();
std::span<const Text> spanishTexts();
std::span<const Text> frenchTexts();
std::span<const Text> italianTexts();
std::span<const Text> japaneseTexts();
std::span<const Text> koreanTexts();
std::span<const Text> brazilianPortugueseTexts();
std::span<const Text> russianTexts();

// The eight languages kept outside the base list, by code.
std::span<const LanguageTexts> languageTables();

// Counted texts, beside the lists above; a language whose words do not change
// with the number (Japanese, Korean, Chinese) has none.
std::span<const PluralText> englishPlurals();
std::span<const PluralText> germanPlurals();
std::span<const PluralText> spanishPlurals();
std::span<const PluralText> frenchPlurals();
std::span<const PluralText> italianPlurals();
std::span<const PluralText> brazilianPortuguesePlurals();
std::span<const PluralText> russianPlurals();
std::span<const LanguagePlurals> pluralTables();

} // namespace l10n
