/*
 * Checks the translated texts and the functions that turn a key into a finished line. The data
 * tests compare the language lists with the base list and with English, so a missing key or a
 * changed placeholder is reported with its language code. The lookup tests follow one path: the
 * current language picks a text, English and then the key itself stand in when it is missing, a
 * plural form may replace it, and the numbers are filled in. The current language is shared by the
 * whole process, so tests that change it use the fixture that restores English.
 */
#include "session/localization.h"

#include "session/language.h"
#include "session/translations.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Every conversion in a text, in order ("d" for each "%d"), so that a stray
// "%s", "%@" or lone "%" shows up as a mismatch against English.
std::vector<std::string> conversions(std::string_view text)
{
    std::vector<std::string> found;
    // "Moves %d / %d" gives {"d", "d"}. A "%" at the very end gives an empty string, because
    // substr may start exactly at the end of the text, and that empty entry then fails the
    // comparison with English.
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1))
        found.emplace_back(text.substr(at + 1, 1));
    return found;
}

// The set drops repeated keys, so its size falls below that of the list when a key occurs twice.
std::set<std::string> baseKeys()
{
    std::set<std::string> keys;
    for (const auto& entry : l10n::baseTranslations())
        keys.insert(entry.key);
    return keys;
}

// Sets the process-wide language for one test and puts English back afterwards.
class LocalizationTest : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage("en"); }
};

} // namespace

// Both counts are needed: if one key were listed twice and another left out, the list would still
// have the right length, but the set would be one short.
TEST(TranslationData, BaseListHoldsEveryKeyOnce)
{
    EXPECT_EQ(l10n::baseTranslations().size(), l10n::KEY_COUNT);
    EXPECT_EQ(baseKeys().size(), l10n::KEY_COUNT) << "a key appears twice in the base list";
}

TEST(TranslationData, EveryLanguageListHoldsExactlyTheBaseKeysOnce)
{
    const std::set<std::string> expected = baseKeys();
    for (const auto& language : l10n::languageTables()) {
        // A multiset keeps repeats, so count can name the key that is missing (0) or doubled (2).
        // The comparison as a plain set also finds keys that the base list does not have.
        std::multiset<std::string> keys;
        for (const auto& entry : language.texts)
            keys.insert(entry.key);
        EXPECT_EQ(language.texts.size(), l10n::KEY_COUNT) << language.code;
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected) << language.code;
        for (const auto& key : expected)
            EXPECT_EQ(keys.count(key), 1u) << language.code << " " << key;
    }
}

TEST(TranslationData, EveryLanguageHasEveryKey)
{
    const auto& table = l10n::translationTable();
    // Equal sizes, together with the check below that each listed code is present, rule out a
    // table entry for a language that is not in the list.
    EXPECT_EQ(table.size(), l10n::LANGUAGES.size());
    for (const auto code : l10n::LANGUAGES) {
        // Stops the test here, because the next line dereferences the result of find, which must
        // not be the end iterator.
        ASSERT_TRUE(table.contains(code)) << code;
        const auto& texts = table.find(code)->second;
        EXPECT_EQ(texts.size(), l10n::KEY_COUNT) << code;
        for (const auto& key : baseKeys())
            EXPECT_TRUE(texts.contains(key)) << code << " lacks " << key;
    }
}

TEST(TranslationData, EveryTextKeepsTheEnglishPlaceholdersAndIsNotBlank)
{
    const auto& table = l10n::translationTable();
    const auto& english = table.at("en");
    for (const auto& [code, texts] : table) {
        for (const auto& [key, text] : texts) {
            // Order counts as well as number, since format fills placeholders from left to right
            // and has no way to name an argument.
            const auto wanted = conversions(english.at(key));
            EXPECT_EQ(conversions(text), wanted) << code << " " << key << ": " << text;
            EXPECT_FALSE(text.empty()) << code << " " << key;
            EXPECT_NE(text.front(), ' ') << code << " " << key;
            EXPECT_NE(text.back(), ' ') << code << " " << key;
        }
    }
    // English may use only "%d". With the comparison above, this binds the other languages too,
    // which suits format, whose arguments are all 64-bit integers.
    for (const auto& [key, text] : english)
        for (const auto& conversion : conversions(text))
            EXPECT_EQ(conversion, "d") << key;
}

TEST(TranslationData, ShareTextNamesTheGameInEveryLanguage)
{
    // Only the two Chinese lists use a name of their own, each in its own script. The other
    // languages must contain the Latin name unchanged.
    const std::map<std::string, std::string> chineseNames = {{"zh-Hans", "栎坊"}, {"zh-Hant", "櫟坊"}};
    for (const auto& [code, texts] : l10n::translationTable()) {
        const auto chinese = chineseNames.find(code);
        const std::string name = chinese == chineseNames.end() ? "Tumbleward" : chinese->second;
        EXPECT_NE(texts.at("shareScore").find(name), std::string::npos) << code;
    }
}

// The English texts are set as printed: an ellipsis and a times sign rather than their typewriter
// stand-ins, and no stray space at either end that would shift a centred line.
TEST(TranslationData, EnglishTextsUseTypographicMarksAndNoStraySpaces)
{
    for (const auto& [key, text] : l10n::translationTable().at("en")) {
        EXPECT_EQ(text.find("..."), std::string::npos) << key;
        // "Combo ×%d" passes, while the same text with the letter x in front of the number fails.
        EXPECT_EQ(text.find("x%d"), std::string::npos) << key;
        // An assertion and not an expectation, because front and back below are undefined for an
        // empty string.
        ASSERT_FALSE(text.empty()) << key;
        EXPECT_NE(text.front(), ' ') << key;
        EXPECT_NE(text.back(), ' ') << key;
    }
}

// Called without arguments, tr returns the text with its "%d" still in place, so these are the
// patterns themselves and not finished lines.
TEST_F(LocalizationTest, StreakRowReadsAsWrittenInEachLanguage)
{
    const std::map<std::string, std::string> streak = {
        {"en", "%d day streak"},           {"zh-Hans", "连续 %d 天"},  {"zh-Hant", "連續 %d 天"},
        {"de", "%d Tage in Folge"},        {"es", "Racha de %d días"}, {"fr", "Série de %d jours"},
        {"it", "Serie di %d giorni"},      {"ja", "%d 日連続"},        {"ko", "%d일 연속"},
        {"pt-BR", "Sequência de %d dias"}, {"ru", "Серия: %d дн."},
    };
    for (const auto& [code, text] : streak) {
        setCurrentLanguage(code);
        EXPECT_EQ(l10n::tr("streakN"), text) << code;
    }
}

// An unsupported code such as "xx" answers in English, and a key that no language has comes back
// as it was given, so a caller always gets text it can show.
TEST_F(LocalizationTest, AnswersInTheLanguageInForce)
{
    const struct {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"de", "undo", "Zurück"}, {"de", "hint", "Tipp"},           {"ja", "gateLabel", "ドア"},
        {"en", "undo", "Undo"},   {"xx", "undo", "Undo"}, // not a supported code: English
        {"", "hint", "Hint"},     {"de", "noSuchKey", "noSuchKey"}, {"de", "", ""},
    };
    for (const auto& c : cases) {
        setCurrentLanguage(c.language);
        EXPECT_EQ(l10n::tr(c.key), c.text) << c.language << " " << c.key;
    }
}

TEST_F(LocalizationTest, FollowsALanguageChangeAtOnce)
{
    // Counts on English being in force at the start, which TearDown restores after each test of
    // this fixture.
    EXPECT_EQ(l10n::tr("undo"), "Undo");
    setCurrentLanguage("de");
    EXPECT_EQ(l10n::tr("undo"), "Zurück");
    // qtr gives the same text as tr, but as a QString, and must follow the language change as
    // well.
    EXPECT_EQ(l10n::qtr("hint"), QString::fromUtf8("Tipp"));
    setCurrentLanguage("ja");
    EXPECT_EQ(l10n::tr("undo"), "戻す");
    setCurrentLanguage("en");
    EXPECT_EQ(l10n::tr("undo"), "Undo");
}

TEST(Lookup, FallsBackToEnglishThenToTheKey)
{
    // A small table made by hand keeps the fallback rule apart from the real texts and from the
    // current language. "hint" in French is missing and gives the English "Hint", while "pause" is
    // in neither list and gives "pause".
    l10n::TranslationTable table;
    table["en"] = {{"undo", "Undo"}, {"hint", "Hint"}};
    table["fr"] = {{"undo", "Annuler"}};
    const struct {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"fr", "undo", "Annuler"}, {"fr", "hint", "Hint"}, // missing in French
        {"it", "undo", "Undo"},                            // language absent
        {"fr", "pause", "pause"},  {"en", "pause", "pause"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l10n::lookup(table, c.language, c.key), c.text) << c.language << " " << c.key;
}

// Too few arguments leave the later placeholders as written, and too many are ignored. A "%" that
// no "d" follows is ordinary text and uses up no argument, so "100% %d" with 9 becomes "100% 9".
TEST(Format, FillsPlaceholdersInTheOrderGiven)
{
    const struct {
        const char* pattern;
        std::initializer_list<std::int64_t> args;
        const char* expected;
    } cases[] = {
        {"Moves %d / %d", {3, 20}, "Moves 3 / 20"},
        {"Combo ×%d", {4}, "Combo ×4"},
        {"%d%d", {1, 2}, "12"},
        {"Score %d", {-5}, "Score -5"},
        {"Level %d", {}, "Level %d"}, // nothing to fill with: left as written
        {"Moves %d / %d", {7}, "Moves 7 / %d"},
        {"Play", {1, 2}, "Play"}, // surplus arguments are ignored
        {"100% %d", {9}, "100% 9"},
        {"", {1}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l10n::format(c.pattern, c.args), c.expected) << c.pattern;
}

TEST_F(LocalizationTest, FillsALookedUpText)
{
    // The arguments go in by position: 3 takes the first placeholder and 20 the second.
    EXPECT_EQ(l10n::tr("movesOf", {3, 20}), "Moves 3 / 20");
    EXPECT_EQ(l10n::qtr("gardenGrew", {2, 50}), QString::fromUtf8("The garden grew! Stage 2, +50 coins"));
    setCurrentLanguage("de");
    EXPECT_EQ(l10n::tr("streakN", {5}), "5 Tage in Folge");
}

// Among these codes only "en" is changed, to name the United States form with the month first. The
// others are passed on as they are.
TEST(DateLocale, UsesUsEnglishForEnglishAndTheCodeOtherwise)
{
    EXPECT_EQ(l10n::dateLocaleName("en"), "en_US");
    EXPECT_EQ(l10n::dateLocaleName("de"), "de");
    EXPECT_EQ(l10n::dateLocaleName("zh-Hans"), "zh-Hans");
    EXPECT_EQ(l10n::dateLocaleName("pt-BR"), "pt-BR");
}

// Russian goes by the last digits: 21 is one and 22 is few, but 11, 13 and 111 are many because
// numbers ending in 11 to 14 are exceptions. French and Brazilian Portuguese count 0 as one, while
// Japanese, Korean and Chinese have a single form for all numbers.
TEST(Plurals, CategoriesFollowEachLanguagesRules)
{
    using l10n::PluralCategory;
    const struct {
        const char* language;
        std::int64_t n;
        PluralCategory category;
    } cases[] = {
        {"en", 1, PluralCategory::one},        {"en", 0, PluralCategory::other},
        {"en", 21, PluralCategory::other},     {"de", 1, PluralCategory::one},
        {"es", 2, PluralCategory::other},      {"fr", 0, PluralCategory::one},
        {"fr", 1, PluralCategory::one},        {"fr", 2, PluralCategory::other},
        {"pt-BR", 0, PluralCategory::one},     {"ru", 1, PluralCategory::one},
        {"ru", 21, PluralCategory::one},       {"ru", 11, PluralCategory::many},
        {"ru", 3, PluralCategory::few},        {"ru", 22, PluralCategory::few},
        {"ru", 13, PluralCategory::many},      {"ru", 5, PluralCategory::many},
        {"ru", 0, PluralCategory::many},       {"ru", 111, PluralCategory::many},
        {"ja", 1, PluralCategory::other},      {"ko", 1, PluralCategory::other},
        {"zh-Hant", 1, PluralCategory::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l10n::pluralCategory(c.language, c.n), c.category) << c.language << " " << c.n;
}

TEST_F(LocalizationTest, CountedTextsTakeTheFormTheirNumberAsksFor)
{
    // The argument that decides the form can differ by language. English "starsTotal" with {0, 1}
    // goes by the second number and says "star", whereas French with {1, 390} goes by the first
    // and says "étoile".
    const struct {
        const char* language;
        const char* key;
        std::initializer_list<std::int64_t> args;
        const char* text;
    } cases[] = {
        {"en", "movesPar", {1, 1}, "1 move, par 1"},
        {"en", "movesPar", {2, 1}, "2 moves, par 1"},
        {"en", "starsTotal", {0, 1}, "0 of 1 star"},
        {"es", "gardenNext", {1}, "Falta 1 nivel para la siguiente etapa"},
        {"es", "gardenNext", {4}, "Faltan 4 niveles para la siguiente etapa"},
        {"fr", "starsTotal", {1, 390}, "1 étoile sur 390"},
        {"fr", "streakN", {0}, "Série de 0 jour"},
        {"ru", "movesPar", {21, 5}, "21 ход, норма 5"},
        {"ru", "movesPar", {3, 5}, "3 хода, норма 5"},
        {"ru", "movesPar", {12, 5}, "12 ходов, норма 5"},
        {"ja", "movesPar", {1, 1}, "1 手、パー 1"},
        {"zh-Hans", "movesPar", {1, 1}, "1 步，标准 1"},
    };
    // For English "movesPar" with {2, 1}, the 2 falls in the category other, which picks "moves".
    // Both numbers are then filled in, giving "2 moves, par 1".
    for (const auto& c : cases) {
        setCurrentLanguage(c.language);
        EXPECT_EQ(l10n::tr(c.key, c.args), c.text) << c.language << " " << c.key;
    }
}

TEST(Plurals, EveryFormKeepsThePlaceholdersOfItsTextAndCountsAnArgumentItHas)
{
    const auto& texts = l10n::translationTable();
    for (const auto& [code, forms] : l10n::pluralTable()) {
        for (const auto& [key, plural] : forms) {
            // The plain text has to exist first, because its placeholders are what the plural
            // forms are measured against.
            ASSERT_TRUE(texts.at(code).contains(key)) << code << " " << key;
            const auto wanted = conversions(texts.at(code).at(key));
            // counted is the index of the argument that picks the form, so it must be below the
            // number of placeholders. The cast turns a negative index into a huge number, which
            // fails as well.
            EXPECT_LT(std::size_t(plural.counted), wanted.size()) << code << " " << key;
            // The form for other is required in each entry. The remaining ones may be empty, as in
            // a language that lacks the category, and are skipped below.
            EXPECT_FALSE(plural.forms[std::size_t(l10n::PluralCategory::other)].empty())
                << code << " " << key;
            for (const std::string& form : plural.forms) {
                if (!form.empty()) {
                    EXPECT_EQ(conversions(form), wanted) << code << " " << key << ": " << form;
                }
            }
        }
    }
}

TEST(MediumDate, NamesNoWeekdayInAnyLanguage)
{
    // The day 16 occurs neither in the year 2026 nor in the month number 12, so finding "16" in
    // the text shows that the day itself is there.
    const QDate wednesday(2026, 12, 16);
    for (std::string_view code : l10n::LANGUAGES) {
        const QLocale locale(QString::fromStdString(l10n::dateLocaleName(code)));
        const QString text = l10n::mediumDate(wednesday, code);
        EXPECT_TRUE(text.contains(QStringLiteral("2026")) && text.contains(QStringLiteral("16"))) << code;
        // Both the long and the short weekday names are looked up in the same locale that the date
        // is meant for, since either could slip in.
        for (auto format : {QLocale::LongFormat, QLocale::ShortFormat})
            EXPECT_FALSE(text.contains(locale.dayName(wednesday.dayOfWeek(), format)))
                << code << ": " << text.toStdString();
        // A comma at either end is what a weekday would leave behind if it were taken out of a
        // longer date format without its separator.
        EXPECT_FALSE(text.startsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char(','))) << code;
    }
    EXPECT_EQ(l10n::mediumDate(wednesday, "en"), QStringLiteral("Dec 16, 2026"));
}
