// The desktop's reduce-motion and text-size preferences: GNOME's gsettings
// answers and a KDE kdeglobals file read from fixtures, the text-size
// categories they map to, the range each look keeps them in, the environment's
// override, and the help screen's stacked cards reached through the real setting.
#include "support.h"
#include "ui/help/help_topic_card.h"
#include "ui/help/help_view.h"
#include "ui/kit/desktop_settings.h"
#include "ui/kit/motion.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kit;
using help::HelpTopic;
using help::HelpTopicCard;
using help::HelpView;

namespace {

// Restores the process-wide settings and the environment after each test.
class DesktopSettingsTest : public ::testing::Test {
  protected:
    // Sets the baseline before the test too, so neither a variable from the shell nor a setting
    // left behind decides the result.
    DesktopSettingsTest()
    {
        qunsetenv("CORVANDELLE_REDUCE_MOTION");
        setReduceMotion(false);
        setTextSize(TextSize::large);
    }
    // Runs even when an ASSERT leaves the test early, which a reset at the end of a test body
    // would not.
    ~DesktopSettingsTest() override
    {
        qunsetenv("CORVANDELLE_REDUCE_MOTION");
        setReduceMotion(false);
        setTextSize(TextSize::large);
    }
};

TEST_F(DesktopSettingsTest, GnomeAnswersAreRead)
{
    // GNOME answers whether animations are enabled, the opposite of what is asked here, so false
    // reads as true. An answer that is neither gives no value rather than a default.
    EXPECT_EQ(desktop::reduceMotionFromGnome(QStringLiteral("false\n")), true);
    EXPECT_EQ(desktop::reduceMotionFromGnome(QStringLiteral("true\n")), false);
    EXPECT_EQ(desktop::reduceMotionFromGnome(QStringLiteral("No such schema\n")), std::nullopt);
    struct Case {
        const char* answer;
        std::optional<double> scale;
    };
    // The line end and the type mark "@d" are passed over. "inf" and 0.1 can both be read as
    // numbers, yet they are refused as scales, like the empty answer.
    for (const Case& c : {Case{"1.25\n", 1.25}, Case{"@d 1.5", 1.5}, Case{"1.0", 1.0},
                          Case{"inf", std::nullopt}, Case{"0.1", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(desktop::textScaleFromGnome(QString::fromLatin1(c.answer)), c.scale) << c.answer;
}

TEST_F(DesktopSettingsTest, GnomeChangesAreReadFromTheMonitor)
{
    // A monitor line carries one key and its value, so the preference it does not name stays
    // unset.
    const DesktopPreferences motion = desktop::fromGnomeMonitor(QStringLiteral("enable-animations: false\n"));
    EXPECT_EQ(motion.reduceMotion, true);
    EXPECT_EQ(motion.textScale, std::nullopt);
    EXPECT_EQ(desktop::fromGnomeMonitor(QStringLiteral("text-scaling-factor: 1.25\n")).textScale, 1.25);
    const DesktopPreferences other = desktop::fromGnomeMonitor(QStringLiteral("cursor-size: 48\n"));
    EXPECT_EQ(other.reduceMotion, std::nullopt);
    EXPECT_EQ(other.textScale, std::nullopt);
}

TEST_F(DesktopSettingsTest, AKdeGlobalsFileIsRead)
{
    const QString file = QStringLiteral("[General]\n"
                                        "ColorScheme=BreezeDark\n"
                                        "font=Noto Sans,12.5,-1,5,50,0,0,0,0,0\n"
                                        "\n"
                                        "[KDE]\n"
                                        "AnimationDurationFactor=0\n"
                                        "LookAndFeelPackage=org.kde.breezedark.desktop\n"
                                        "\n"
                                        "[WM]\n"
                                        "font=Noto Sans,30,-1,5,50,0,0,0,0,0\n");
    // Ten points count as scale 1, so the font's 12.5 gives 12.5 / 10 = 1.25. A duration factor of
    // 0 means no animation.
    const DesktopPreferences prefs = desktop::fromKdeGlobals(file);
    EXPECT_EQ(prefs.reduceMotion, true);
    EXPECT_EQ(prefs.textScale, 1.25); // the [General] font, not the window title's

    // Animations at half their length are still animations, so the answer is a definite false,
    // while the missing font leaves the scale unset.
    const DesktopPreferences quick =
        desktop::fromKdeGlobals(QStringLiteral("[KDE]\nAnimationDurationFactor=0.5\n"));
    EXPECT_EQ(quick.reduceMotion, false);
    EXPECT_EQ(quick.textScale, std::nullopt);
    // A font entry without a size and a section without its key both give no value, not 1.0 or
    // false.
    const DesktopPreferences broken =
        desktop::fromKdeGlobals(QStringLiteral("[General]\nfont=Noto Sans\n[KDE]\n"));
    EXPECT_EQ(broken.reduceMotion, std::nullopt);
    EXPECT_EQ(broken.textScale, std::nullopt);
}

TEST_F(DesktopSettingsTest, ATextScaleFallsInTheNearestCategory)
{
    struct Case {
        double scale;
        TextSize size;
    };
    for (const Case& c :
         {Case{0.8, TextSize::xSmall}, Case{1.0, TextSize::large}, Case{1.1, TextSize::xLarge},
          Case{1.25, TextSize::xxLarge}, Case{1.4, TextSize::xxxLarge}, Case{3.0, TextSize::ax5}})
        EXPECT_EQ(desktop::textSizeForScale(c.scale), c.size) << c.scale;
    EXPECT_EQ(desktop::textSizeFromName(QStringLiteral("xxlarge")), TextSize::xxLarge);
    EXPECT_EQ(desktop::textSizeFromName(QStringLiteral("huge")), std::nullopt);
}

TEST_F(DesktopSettingsTest, TheDesktopSetsReduceMotionUnlessTheEnvironmentOverrides)
{
    DesktopSettings& desktop = DesktopSettings::shared();
    QSignalSpy changed(&desktop, &DesktopSettings::changed);
    // Both preferences change in one call, yet the signal comes once.
    desktop.apply({true, 1.25});
    EXPECT_TRUE(reduceMotion());
    EXPECT_EQ(textSize(), TextSize::xxLarge);
    EXPECT_EQ(changed.size(), 1);

    qputenv("CORVANDELLE_REDUCE_MOTION", "0");
    // Clears what the first call set, so a true afterwards could only come from the next apply.
    setReduceMotion(false);
    desktop.apply({true, std::nullopt});
    EXPECT_FALSE(reduceMotion());
    // The count below also covers the call before this one, where the override held motion as it
    // was and no scale was given.
    desktop.apply({});
    EXPECT_EQ(changed.size(), 1); // nothing said, nothing changed
}

TEST_F(DesktopSettingsTest, EachLookKeepsTheTextSizeInItsRange)
{
    const struct Case {
        Look look;
        TextSize desktop;
        TextSize shown;
    } cases[] = {
        {Look::seniors, TextSize::xSmall, TextSize::large},
        {Look::seniors, TextSize::xLarge, TextSize::xLarge},
        {Look::seniors, TextSize::ax5, TextSize::ax2},
        {Look::young, TextSize::xSmall, TextSize::xSmall},
        {Look::young, TextSize::ax1, TextSize::xxLarge},
        {Look::children, TextSize::xxxLarge, TextSize::xxLarge},
        {Look::children, TextSize::medium, TextSize::medium},
    };
    for (const Case& c : cases) {
        uitest::LookScope look(c.look);
        // The size asked for goes through the range of the look in scope: for seniors xSmall reads
        // as large and ax5 as ax2, while the other two looks stop at xxLarge.
        setTextSize(c.desktop);
        EXPECT_EQ(textSize(), c.shown) << looks::rawValue(c.look) << " " << int(c.desktop);
    }
}

TEST_F(DesktopSettingsTest, TheHelpScreenStacksItsCardsAtTheDesktopsLargeText)
{
    HelpView view([] {}, std::vector<HelpTopic>{HelpTopic::drag});
    view.resize(600, 900);
    view.show();
    EXPECT_FALSE(view.stackedCards());
    // GNOME's "Large Text" switch sets the scaling factor to 1.25.
    DesktopSettings::shared().apply({std::nullopt, desktop::textScaleFromGnome(QStringLiteral("1.25"))});
    // Delivers the posted layout events, so the geometries read below are those of the stacked
    // cards.
    QApplication::processEvents();
    EXPECT_TRUE(view.stackedCards());
    const HelpTopicCard* card = view.findChild<HelpTopicCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_LE(card->demo()->geometry().bottom(), card->texts()->geometry().top());
    // Scale 1.0 is large again. No events are processed before the check, so the view has to
    // switch within this call.
    DesktopSettings::shared().apply({std::nullopt, 1.0});
    EXPECT_FALSE(view.stackedCards());
    // A screen built while the text is large starts stacked.
    setTextSize(TextSize::ax1);
    // Never shown, and told of no change after it is built, so it has to take the text size in
    // while it is constructed.
    HelpView later([] {}, std::vector<HelpTopic>{HelpTopic::drag});
    EXPECT_TRUE(later.stackedCards());
}

} // namespace
