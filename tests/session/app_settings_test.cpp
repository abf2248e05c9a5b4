// App settings: loading with defaults and odd stored values, writing on every
// set, the look presets, and resolving the language from the locale.
#include "session/app_settings.h"
#include "session/language.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Compared member by member. language is a pointer, so == compares addresses, not text; both sides
// leave it null, and the language has tests of its own.
struct Loaded {
    bool sound, music, haptics, relax, symbols, openAll;
    AppSettings::Skill skill;
    Look look;
    bool calm, wideAssist;
    const char* language;
    bool operator==(const Loaded&) const = default;
};

// The values are matched to Loaded by position, so the order here must follow its fields. Two
// swapped flags would still compile.
Loaded loaded(const AppSettings& s)
{
    return {s.sound(), s.music(), s.haptics(), s.relax(),      s.symbols(), s.openAll(),
            s.skill(), s.look(),  s.calm(),    s.wideAssist(), nullptr};
}

// The lambda holds its own copy of the list, so it can outlive the argument. Passing it in place
// of the system's languages keeps the results independent of the machine.
AppSettings::LanguageSource languages(QStringList list)
{
    return [list] { return list; };
}

} // namespace

TEST(AppSettings, LoadsDefaultsAndStoredValues)
{
    using S = AppSettings::Skill;
    // Expected values follow Loaded's field order. In the last case 0 and "no" read as false, 3
    // and "yes" as true, while the byte array "1" gives false although symbols defaults to true.
    // Skill names are case-sensitive, so "Expert" falls back to standard. In the case before it,
    // the stored false and "0" override the calm and wideAssist that seniors would otherwise turn
    // on.
    const struct {
        const char* name;
        QList<QPair<QString, QVariant>> stored;
        Loaded expected;
    } cases[] = {
        {"empty store",
         {},
         {true, true, true, false, true, false, S::standard, Look::young, false, false, nullptr}},
        {"seniors without calm or assist",
         {{u"look"_s, u"seniors"_s}},
         {true, true, true, false, true, false, S::standard, Look::seniors, true, true, nullptr}},
        {"children",
         {{u"look"_s, u"children"_s}},
         {true, true, true, false, true, false, S::standard, Look::children, false, true, nullptr}},
        {"look in the wrong case",
         {{u"look"_s, u"Seniors"_s}},
         {true, true, true, false, true, false, S::standard, Look::young, false, false, nullptr}},
        {"stored flags win over look defaults",
         {{u"look"_s, u"seniors"_s},
          {u"calm"_s, false},
          {u"wideAssist"_s, u"0"_s},
          {u"skill"_s, u"expert"_s}},
         {true, true, true, false, true, false, S::expert, Look::seniors, false, false, nullptr}},
        {"values of other types",
         {{u"sound"_s, 0},
          {u"music"_s, u"no"_s},
          {u"relax"_s, 3},
          {u"openAll"_s, u"yes"_s},
          {u"symbols"_s, QByteArray("1")},
          {u"skill"_s, u"Expert"_s}},
         {false, false, true, true, false, true, S::standard, Look::young, false, false, nullptr}},
    };
    for (const auto& c : cases) {
        // A new store per case keeps values from leaking into the next one.
        MemoryKeyValueStore store;
        for (const auto& [key, value] : c.stored)
            store.setRaw(key, value);
        AppSettings settings(store, nullptr, languages({}));
        EXPECT_EQ(loaded(settings), c.expected) << c.name;
        // Constructing the settings also sets the process-wide look, with no setter called.
        EXPECT_EQ(currentLook(), c.expected.look) << c.name;
        EXPECT_FALSE(settings.showSettings());
        // The count is still 0 after the setRaw calls above, so filling the store that way doesn't
        // disturb this check.
        EXPECT_EQ(store.writeCount(), 0) << c.name << ": loading writes nothing back";
    }
}

TEST(AppSettings, LanguageIsKeptAsStoredAndResolved)
{
    MemoryKeyValueStore store;
    // A stored number isn't a language code, so it loads as "system" and the preferred list
    // decides: de-DE gives de.
    store.setRaw(QStringLiteral("language"), 42);
    {
        AppSettings settings(store, nullptr, languages({QStringLiteral("de-DE")}));
        EXPECT_EQ(settings.language(), QStringLiteral("system"));
        EXPECT_EQ(currentLanguage(), "de");
    }
    // An unknown code is kept and made current as it stands. Only "system" leads to the preferred
    // list, so ja-JP has no effect yet.
    store.setRaw(QStringLiteral("language"), QStringLiteral("xx"));
    AppSettings settings(store, nullptr, languages({QStringLiteral("ja-JP")}));
    EXPECT_EQ(settings.language(), QStringLiteral("xx"));
    EXPECT_EQ(currentLanguage(), "xx");
    settings.setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(currentLanguage(), "fr");
    // Going back to "system" resolves again from the list given at construction. The store keeps
    // the word "system" rather than the resolved ja, so a later start can follow a changed locale.
    settings.setLanguage(QStringLiteral("system"));
    EXPECT_EQ(currentLanguage(), "ja");
    EXPECT_EQ(store.stringValue(QStringLiteral("language")), QStringLiteral("system"));
}

TEST(AppSettings, EverySetWritesItsKeyAndPublishesAlsoWhenUnchanged)
{
    MemoryKeyValueStore store;
    AppSettings settings(store, nullptr, languages({}));
    // Counts both signals. The skill and sound set below equal the defaults already loaded, so
    // reaching 2 shows that a set without a change still publishes.
    int published = 0;
    QObject::connect(&settings, &AppSettings::skillChanged, [&] { ++published; });
    QObject::connect(&settings, &AppSettings::soundChanged, [&] { ++published; });
    settings.setSkill(AppSettings::Skill::standard);
    EXPECT_EQ(store.stringValue(QStringLiteral("skill")), QStringLiteral("standard"));
    // Setting the skill also records that one was chosen, even when it is the default.
    EXPECT_TRUE(store.boolValue(QStringLiteral("skillChosen"), false));
    settings.setSound(true);
    EXPECT_TRUE(store.has(QStringLiteral("sound")));
    EXPECT_EQ(published, 2);
    settings.setLook(Look::seniors);
    EXPECT_EQ(store.stringValue(QStringLiteral("look")), QStringLiteral("seniors"));
    EXPECT_EQ(currentLook(), Look::seniors);
    // Whether the settings are showing lasts only for the session, so no key is written.
    settings.setShowSettings(true);
    EXPECT_FALSE(store.has(QStringLiteral("showSettings")));
    // The look is process-wide, so it is put back for tests that run later in the same process.
    settings.setLook(Look::young);
}

TEST(AppSettings, TheHomeSwitchesReadTheStoredFormOfEarlierVersions)
{
    using HomeSide = AppSettings::HomeSide;
    using Mode = AppSettings::BlocksMode;
    // homeMode carries two facts: "puzzle" means the Gates side, while "endless" or "adventure"
    // means Blocks in that mode. homeBlocksMode matters when homeMode names no Blocks mode.
    // Matching is case-sensitive, so "Endless" falls back to Gates, and the number 3 falls back to
    // Endless.
    const struct {
        const char* name;
        QList<QPair<QString, QVariant>> stored;
        HomeSide side;
        Mode mode;
    } cases[] = {
        {"nothing stored", {}, HomeSide::gates, Mode::endless},
        {"the Gates side", {{u"homeMode"_s, u"puzzle"_s}}, HomeSide::gates, Mode::endless},
        {"Gates, coming back to Adventure",
         {{u"homeMode"_s, u"puzzle"_s}, {u"homeBlocksMode"_s, u"adventure"_s}},
         HomeSide::gates,
         Mode::adventure},
        {"Blocks on Endless", {{u"homeMode"_s, u"endless"_s}}, HomeSide::blocks, Mode::endless},
        // The mode shown wins over the one remembered for coming back.
        {"Blocks on Adventure",
         {{u"homeMode"_s, u"adventure"_s}, {u"homeBlocksMode"_s, u"endless"_s}},
         HomeSide::blocks,
         Mode::adventure},
        {"unknown values",
         {{u"homeMode"_s, u"Endless"_s}, {u"homeBlocksMode"_s, 3}},
         HomeSide::gates,
         Mode::endless},
    };
    for (const auto& c : cases) {
        MemoryKeyValueStore store;
        for (const auto& [key, value] : c.stored)
            store.setRaw(key, value);
        AppSettings settings(store, nullptr, languages({}));
        EXPECT_EQ(settings.homeSide(), c.side) << c.name;
        EXPECT_EQ(settings.blocksMode(), c.mode) << c.name;
    }
}

TEST(AppSettings, TheHomeSwitchesWriteTheStoredFormOfEarlierVersions)
{
    MemoryKeyValueStore store;
    AppSettings settings(store, nullptr, languages({}));
    // "-" stands for a key that isn't stored, so absence can be compared like a value.
    const auto stored = [&store] {
        return std::pair{store.stringValue(u"homeMode"_s).value_or(u"-"_s),
                         store.stringValue(u"homeBlocksMode"_s).value_or(u"-"_s)};
    };
    // The mode comes from the default here, and homeBlocksMode stays unwritten until a mode is
    // set.
    settings.setHomeSide(AppSettings::HomeSide::blocks);
    EXPECT_EQ(stored(), std::pair(u"endless"_s, u"-"_s));
    settings.setBlocksMode(AppSettings::BlocksMode::adventure);
    EXPECT_EQ(stored(), std::pair(u"adventure"_s, u"adventure"_s));
    // Switching to Gates overwrites homeMode, so the Blocks mode survives only in homeBlocksMode.
    // The next switch reads it from there.
    settings.setHomeSide(AppSettings::HomeSide::gates);
    EXPECT_EQ(stored(), std::pair(u"puzzle"_s, u"adventure"_s));
    settings.setHomeSide(AppSettings::HomeSide::blocks); // back to the mode it left
    EXPECT_EQ(stored(), std::pair(u"adventure"_s, u"adventure"_s));
    EXPECT_FALSE(settings.lookChosen());
    // Young is already the look in use, yet choosing it still sets the flag: the flag records the
    // choice, not a change.
    settings.chooseLook(Look::young);
    EXPECT_TRUE(settings.lookChosen());
}

TEST(AppSettings, ChooseLookAppliesItsPreset)
{
    using S = AppSettings::Skill;
    const struct {
        Look look;
        bool relax, calm, wideAssist;
        S skill;
        bool tipsCleared;
    } cases[] = {
        {Look::children, true, false, true, S::gentle, false},
        {Look::young, false, false, false, S::standard, false},
        {Look::seniors, true, true, true, S::gentle, true},
    };
    for (const auto& c : cases) {
        MemoryKeyValueStore store;
        Progress progress(store);
        // Gives the progress one seen tip, so that an empty list afterwards can only come from the
        // preset clearing it.
        progress.markTutorialSeen("first_drag");
        AppSettings settings(store, &progress, languages({}));
        // Symbols and relax start opposite to the expected result, so the test can't pass on
        // values that the preset failed to write. For young, relax goes to true first and must
        // come back false.
        settings.setSymbols(false);
        settings.setRelax(!c.relax);
        settings.chooseLook(c.look);
        EXPECT_EQ(settings.look(), c.look);
        EXPECT_EQ(settings.relax(), c.relax);
        EXPECT_TRUE(settings.symbols());
        EXPECT_EQ(settings.calm(), c.calm);
        EXPECT_EQ(settings.wideAssist(), c.wideAssist);
        EXPECT_EQ(settings.skill(), c.skill);
        EXPECT_EQ(progress.data().tutorialSeen.empty(), c.tipsCleared);
        EXPECT_TRUE(store.boolValue(QStringLiteral("lookChosen"), false));
        // The preset is stored, so a restart loads the same settings.
        AppSettings restarted(store, nullptr, languages({}));
        EXPECT_EQ(loaded(restarted), loaded(settings));
        // Read from the store again, to show that the cleared list, or the kept tip, was saved and
        // not just changed in memory.
        Progress reloaded(store);
        EXPECT_EQ(reloaded.data().tutorialSeen.empty(), c.tipsCleared);
    }
    // The last case leaves the process-wide look at seniors, so it is reset for later tests.
    setCurrentLook(Look::young);
}

TEST(AppSettings, ResolvesTheFirstSupportedPreferredLanguage)
{
    // The first supported entry wins and unsupported ones are skipped, with en when none is left:
    // nl-NL then de-DE gives de. For Chinese a script tag outranks the region, so zh-Hans-HK is
    // zh-Hans while zh-HK is zh-Hant, and bare zh is zh-Hans. Either separator works, letter case
    // doesn't matter, and suffixes such as .UTF-8 or @euro are ignored.
    const struct {
        QStringList preferred;
        const char* expected;
    } cases[] = {
        {{}, "en"},
        {{u"zh-Hant-TW"_s}, "zh-Hant"},
        {{u"zh-HK"_s}, "zh-Hant"},
        {{u"zh-MO"_s}, "zh-Hant"},
        {{u"zh_TW.UTF-8"_s}, "zh-Hant"},
        {{u"zh-Hans-HK"_s}, "zh-Hans"},
        {{u"zh"_s}, "zh-Hans"},
        {{u"zh_CN.UTF-8"_s}, "zh-Hans"},
        {{u"pt-PT"_s}, "pt-BR"},
        {{u"pt_PT"_s}, "pt-BR"},
        {{u"nl-NL"_s, u"de-DE"_s}, "de"},
        {{u"nl-NL"_s}, "en"},
        {{u"C"_s}, "en"},
        {{u"C"_s, u"fr_FR.UTF-8"_s}, "fr"},
        {{u"xx-YY"_s, u"C"_s}, "en"},
        {{u"RU"_s}, "ru"},
        {{u"ko-KR"_s, u"en-US"_s}, "ko"},
        {{u"sr@latin"_s, u"it_IT@euro"_s}, "it"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppSettings::resolveLanguage(QStringLiteral("system"), c.preferred),
                  QLatin1String(c.expected))
            << c.preferred.join(QLatin1Char(',')).toStdString();
    // Anything but the exact word "system" is returned unchanged, whatever the preferred list
    // says. That includes "System" with a capital.
    EXPECT_EQ(AppSettings::resolveLanguage(QStringLiteral("xx"), {QStringLiteral("de")}),
              QStringLiteral("xx"));
    EXPECT_EQ(AppSettings::resolveLanguage(QStringLiteral("System"), {QStringLiteral("de")}),
              QStringLiteral("System"));
}

// Run in a child process with a locale environment by the test below.
TEST(AppSettingsChild, DISABLED_ResolvesTheSystemLanguage)
{
    // The DISABLED_ prefix keeps this out of ordinary runs, where the variable isn't set. An empty
    // value fails at once, so a child started without its expectation can't pass.
    const QString expected = qEnvironmentVariable("CORVANDELLE_EXPECT_LANGUAGE");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(AppSettings::resolveLanguage(QStringLiteral("system"), AppSettings::systemPreferredLanguages()),
              expected)
        << AppSettings::systemPreferredLanguages().join(QLatin1Char(',')).toStdString();
}

TEST(AppSettings, SystemLanguageComesFromTheLocaleEnvironment)
{
    // A null language leaves LANG to decide. LANGUAGE is a colon-separated list in order of
    // preference: in nl_NL:de_DE the unsupported nl is passed over and de is the result.
    const struct {
        const char* lang;
        const char* language;
        const char* expected;
    } cases[] = {
        {"zh_TW.UTF-8", nullptr, "zh-Hant"},
        {"zh_CN.UTF-8", nullptr, "zh-Hans"},
        {"pt_PT", nullptr, "pt-BR"},
        {"C", nullptr, "en"},
        {"xx_YY", nullptr, "en"},
        {"nl_NL.UTF-8", "nl_NL:de_DE", "de"},
        {"ja_JP.UTF-8", nullptr, "ja"},
    };
    for (const auto& c : cases) {
        // The locale variables are given to a separate process, so the tests running here keep
        // their own environment. LC_ALL and LC_MESSAGES outrank LANG, so they are passed as null
        // strings to stop values inherited from the machine from deciding the result.
        const auto result = session_test::runChildTest(
            QStringLiteral("AppSettingsChild.DISABLED_ResolvesTheSystemLanguage"),
            {{QStringLiteral("LANG"), QLatin1String(c.lang)},
             {QStringLiteral("LC_ALL"), QString()},
             {QStringLiteral("LC_MESSAGES"), QString()},
             {QStringLiteral("LANGUAGE"), c.language ? QString::fromLatin1(c.language) : QString()},
             {QStringLiteral("CORVANDELLE_EXPECT_LANGUAGE"), QLatin1String(c.expected)}});
        // googletest exits with a nonzero code when a test fails, so the exit code carries the
        // child's verdict. Its output is added to explain a mismatch.
        EXPECT_EQ(result.exitCode, 0) << c.lang << "\n" << result.output.toStdString();
    }
}
