// The game played from the keyboard alone, with keys delivered through the
// window as the window system delivers them: Tab and Shift+Tab walk every
// control of the screen or card in front and wrap inside it, Enter and Space
// press, the control that had the keyboard keeps it when its screen rebuilds
// or the bot moves on to the next level, a card or sheet keeps its keys after
// a sheet over it closes, and coming home or closing a sheet hands the
// keyboard back to where it was.
#include "app/localized_root.h"
#include "app/root_view.h"
#include "app/screen_factory.h"
#include "app/settings_window.h"
#include "app_fixture.h"
#include "readable_screens.h"
#include "session/game_session.h"
#include "session/localization.h"
#include "tests/ui/accessible_tree.h"
#include "ui/home/home_view.h"
#include "ui/kit/overlay.h"
#include "ui/kit/tab_navigation.h"
#include "ui/picker/skill_picker.h"
#include "ui/puzzle/game_view.h"
#include "ui/settings/settings_view.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

// A key pressed as a player presses it: through the window, to whatever holds the keyboard.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.window()->windowHandle(), key, modifiers);
    settle();
}

void bringForward(QWidget& window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The control holding the keyboard, by name: a segment by its picker and place.
QString held(QWidget& window)
{
    const QWidget* w = window.window()->focusWidget();
    if (!w)
        return QStringLiteral("<nothing>");
    if (w->objectName().startsWith(QStringLiteral("segment")) && w->parentWidget())
        return w->parentWidget()->objectName() + u'/' + w->objectName();
    return w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
}

// Presses Tab (or Shift+Tab) until the keyboard comes back to where the walk began, listing each stop.
QStringList walk(QWidget& window, bool forward = true)
{
    press(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QStringList stops{held(window)};
    for (int i = 0; i < 400; ++i) {
        press(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        if (held(window) == stops.first())
            break;
        stops.append(held(window));
    }
    return stops;
}

// Tabs forward until `name` holds the keyboard.
bool tabTo(QWidget& window, const QString& name)
{
    for (int i = 0; i < 400; ++i) {
        if (held(window) == name)
            return true;
        press(window, Qt::Key_Tab);
    }
    return false;
}

// Whether `wanted` appear in `stops` in this order.
bool inOrder(const QStringList& stops, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& name : wanted) {
        at = stops.indexOf(name, at);
        if (at < 0)
            return false;
    }
    return true;
}

TEST(Keyboard, TabWalksEveryScreenInReadingOrderAndShiftTabWalksItBack)
{
    struct Case {
        const char* screen;
        std::vector<const char*> wanted;
        // A row of exclusive segments is one stop, at the choice in force; its other segments are none.
        std::vector<const char*> never;
    };
    const std::vector<Case> cases = {
        {"home",
         {"settingsButton", "gatesSegment", "continueCard", "gardenCard", "dailyCard", "botStart", "chapter0",
          "level1", "level14", "chapter1"},
         {"blocksSegment"}},
        {"endless",
         {"settingsButton", "blocksSegment", "endlessSegment", "endlessCard", "endlessDailyCard", "botStart"},
         {"gatesSegment", "adventureSegment"}},
        {"adventure",
         {"adventureSegment", "adventureCard", "adventureMapCard", "botStart"},
         {"endlessSegment"}},
        {"settings",
         {"done", "lookPicker/segment1", "sound", "music", "skillMenu", "relax", "openAll", "languageMenu",
          "botSpeedPicker/segment0", "resetProgress"},
         {"lookPicker/segment0", "lookPicker/segment2", "botSpeedPicker/segment1",
          "botSpeedPicker/segment2"}},
        {"picker", {"look_children", "look_young", "look_seniors"}, {}},
    };
    uitest::ReduceMotionScope still(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        AppFixture f;
        f.markLookChosen();
        f.winLevels(1, 13, 2);
        const std::string_view name = c.screen;
        if (name == "picker")
            f.store.setBool(QStringLiteral("lookChosen"), false);
        if (name == "endless" || name == "adventure") {
            for (const char* key : {AppSettings::Keys::homeMode, AppSettings::Keys::homeBlocksMode})
                f.store.setString(QString::fromLatin1(key), QString::fromLatin1(c.screen));
        }
        std::unique_ptr<SettingsView> settings;
        std::unique_ptr<apptest::HomeHarness> home;
        if (name == "settings") {
            settings = std::make_unique<SettingsView>(*f.settings, f.bot, f.progress, [] {});
            settings->resize(480, 1400);
            settings->show();
            settle();
        } else {
            home = std::make_unique<apptest::HomeHarness>(f, ScreenFactory::standard());
        }
        QWidget& screen = settings ? static_cast<QWidget&>(*settings) : *home->home;
        bringForward(screen);
        const QStringList forward = walk(screen);
        press(screen, Qt::Key_Tab);
        apptest::saveScreen(screen, QStringLiteral("keyboard_focus_") + QString::fromLatin1(c.screen));
        QStringList wanted;
        for (const char* stop : c.wanted)
            wanted << QString::fromLatin1(stop);
        EXPECT_TRUE(inOrder(forward, wanted)) << forward.join(u' ').toStdString();
        for (const char* stop : c.never)
            EXPECT_FALSE(forward.contains(QString::fromLatin1(stop))) << stop;
        QStringList back = walk(screen, false);
        std::reverse(back.begin(), back.end());
        // Backwards from the last stop: the same ring of stops.
        EXPECT_EQ(QSet<QString>(back.begin(), back.end()), QSet<QString>(forward.begin(), forward.end()));
    }
}

TEST(Keyboard, APlayerPicksALookAndASkillWithoutAMouse)
{
    AppFixture f;
    bool done = false;
    SkillPicker picker(*f.settings, [&] { done = true; });
    picker.resize(480, 700);
    picker.show();
    bringForward(picker);
    ASSERT_TRUE(tabTo(picker, QStringLiteral("look_seniors")));
    press(picker, Qt::Key_Return);
    ASSERT_EQ(picker.choice(), Look::seniors);
    // The three skills are one stop, at the skill in force; the arrows move the choice.
    const std::string_view inForce = AppSettings::rawValue(picker.skill());
    ASSERT_TRUE(tabTo(picker, QString::fromLatin1(inForce.data(), qsizetype(inForce.size()))));
    for (int i = 0; i < 2 && picker.skill() != AppSettings::Skill::expert; ++i)
        press(picker, Qt::Key_Right);
    EXPECT_EQ(picker.skill(), AppSettings::Skill::expert);
    EXPECT_EQ(held(picker), QStringLiteral("expert")); // the rebuilt card keeps the keyboard
    ASSERT_TRUE(tabTo(picker, QStringLiteral("letsPlay")));
    press(picker, Qt::Key_Enter);
    EXPECT_TRUE(done);
    EXPECT_EQ(f.settings->look(), Look::seniors);
    EXPECT_EQ(f.settings->skill(), AppSettings::Skill::expert);
}

TEST(Keyboard, EveryModeStartsFromHomeWithEnterOrSpace)
{
    struct Case {
        const char* blocksMode; // nullptr: the Gates side
        const char* control;
        Qt::Key key;
        std::function<bool(apptest::HomeHarness&)> started;
    };
    const std::vector<Case> cases = {
        {nullptr, "continueCard", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.starts.size() == 1; }},
        {nullptr, "dailyCard", Qt::Key_Space,
         [](apptest::HomeHarness& h) { return h.starts.size() == 1 && h.starts[0].daily; }},
        {nullptr, "gardenCard", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.home->showingGarden(); }},
        {nullptr, "botStart", Qt::Key_Return, [](apptest::HomeHarness& h) { return h.starts.size() == 1; }},
        {nullptr, "level3", Qt::Key_Space,
         [](apptest::HomeHarness& h) { return h.starts.size() == 1 && h.starts[0].number == 3; }},
        {nullptr, "chapter1", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.home->expanded().count(1) == 1; }},
        {"endless", "endlessCard", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.endless == std::vector<bool>{false}; }},
        {"endless", "endlessDailyCard", Qt::Key_Space,
         [](apptest::HomeHarness& h) { return h.endless == std::vector<bool>{true}; }},
        {"endless", "botStart", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.endless.size() == 1; }},
        {"adventure", "adventureCard", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.adventure == std::vector<int>{1}; }},
        {"adventure", "adventureMapCard", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.adventure == std::vector<int>{0}; }},
        {"adventure", "helpButton", Qt::Key_Return,
         [](apptest::HomeHarness& h) { return h.home->findChild<kit::Overlay*>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        AppFixture f;
        f.markLookChosen();
        f.winLevels(1, 2);
        if (c.blocksMode) {
            f.store.setString(QString::fromLatin1(AppSettings::Keys::homeMode),
                              QString::fromLatin1(c.blocksMode));
            f.store.setString(QString::fromLatin1(AppSettings::Keys::homeBlocksMode),
                              QString::fromLatin1(c.blocksMode));
        }
        apptest::HomeHarness h(f, ScreenFactory::standard());
        bringForward(*h.home);
        ASSERT_TRUE(tabTo(*h.home, QString::fromLatin1(c.control)));
        press(*h.home, c.key);
        h.update();
        EXPECT_TRUE(c.started(h));
    }
}

TEST(Keyboard, TheAdventureMapStartsAnOpenLevelFromTheKeyboard)
{
    AppFixture f;
    for (int level = 1; level <= 3; ++level)
        f.progress.recordAdventure(level, 2);
    std::vector<int> started;
    std::unique_ptr<QWidget> map(ScreenFactory::standard().adventureMap(
        *f.context, [&](int level) { started.push_back(level); }, [] {}, nullptr));
    map->resize(760, 900);
    map->show();
    settle();
    bringForward(*map);
    ASSERT_TRUE(tabTo(*map, QStringLiteral("advLevel4")));
    press(*map, Qt::Key_Return);
    EXPECT_EQ(started, std::vector<int>{4});
}

// The settings sheet as the window lays it over a screen: an overlay that Escape asks to close.
struct SettingsSheet {
    SettingsSheet(AppFixture& f, QWidget& host)
    {
        overlay = new kit::Overlay(&host);
        overlay->setSheetStyle(true);
        view = new SettingsView(*f.settings, f.bot, f.progress, [this] { ++closes; });
        overlay->setPanel(view, 560, 16);
        QObject::connect(overlay, &kit::Overlay::dismissRequested, overlay, [this] {
            ++closes;
            overlay->dismiss();
        });
        overlay->present();
        settle();
    }
    kit::Overlay* overlay;
    SettingsView* view;
    int closes = 0;
};

TEST(Keyboard, EverySettingChangesFromTheKeyboardAndTheSheetKeepsTheKeyboard)
{
    AppFixture f;
    QWidget host;
    host.resize(760, 1400);
    host.show();
    bringForward(host);
    SettingsSheet sheet(f, host);
    ASSERT_TRUE(tabTo(host, QStringLiteral("relax")));
    const bool relax = f.settings->relax();
    press(host, Qt::Key_Space);
    sheet.view->flush();
    EXPECT_EQ(f.settings->relax(), !relax);
    EXPECT_EQ(held(host), QStringLiteral("relax")); // the rebuilt switch keeps the keyboard
    press(host, Qt::Key_Return);
    sheet.view->flush();
    EXPECT_EQ(f.settings->relax(), relax);

    ASSERT_TRUE(tabTo(host, QStringLiteral("lookPicker/segment1")));
    press(host, Qt::Key_Right); // the arrows move the choice along the segments
    sheet.view->flush();
    EXPECT_EQ(f.settings->look(), Look::seniors);
    press(host, Qt::Key_Left);
    sheet.view->flush();
    EXPECT_EQ(f.settings->look(), Look::young);
    EXPECT_EQ(held(host), QStringLiteral("lookPicker/segment1"));

    ASSERT_TRUE(tabTo(host, QStringLiteral("botSpeedPicker/segment0")));
    press(host, Qt::Key_Right);
    press(host, Qt::Key_Right);
    EXPECT_EQ(f.store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));

    // The list opens on the skill in force, highlighted and checked; the arrows move on from it.
    ASSERT_TRUE(tabTo(host, QStringLiteral("skillMenu")));
    const AppSettings::Skill before = f.settings->skill();
    press(host, Qt::Key_Return);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_TRUE(menu->activeAction()->isChecked());
    EXPECT_EQ(menu->actions().indexOf(menu->activeAction()), int(before));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    EXPECT_EQ(f.settings->skill(), AppSettings::ALL_SKILLS[std::size_t(before) + 1]);

    ASSERT_TRUE(tabTo(host, QStringLiteral("resetProgress")));
    press(host, Qt::Key_Space);
    EXPECT_TRUE(sheet.view->confirmingReset());
    EXPECT_EQ(held(host), QStringLiteral("cancelReset"));
    press(host, Qt::Key_Escape); // leaves the question, not the sheet
    EXPECT_FALSE(sheet.view->confirmingReset());
    EXPECT_EQ(sheet.closes, 0);
    EXPECT_EQ(held(host), QStringLiteral("resetProgress"));

    ASSERT_TRUE(tabTo(host, QStringLiteral("done")));
    EXPECT_EQ(sheet.closes, 0);
    press(host, Qt::Key_Escape);
    EXPECT_EQ(sheet.closes, 1);
}

// One model from the first key to the last: the picker is one Tab stop, at the choice in force, and
// every arrow moves the choice, also after the window rebuilt itself for the new look.
TEST(Keyboard, ASegmentedControlIsOneStopWhoseArrowsKeepMovingTheChoice)
{
    AppFixture f;
    SettingsWindow window(*f.context);
    window.show();
    settle();
    bringForward(window);
    ASSERT_TRUE(tabTo(window, QStringLiteral("lookPicker/segment1")));
    const struct {
        Qt::Key key;
        Look look;
    } steps[] = {{Qt::Key_Right, Look::seniors},
                 {Qt::Key_Left, Look::young},
                 {Qt::Key_Left, Look::children},
                 {Qt::Key_Right, Look::young}};
    for (const auto& step : steps) {
        press(window, step.key);
        window.root()->flush();
        settle();
        EXPECT_EQ(f.settings->look(), step.look);
        EXPECT_EQ(held(window), QStringLiteral("lookPicker/segment%1").arg(int(step.look)));
    }
    press(window, Qt::Key_Tab); // on to the next control, not to another segment
    EXPECT_EQ(held(window), QStringLiteral("sound"));
    press(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(held(window), QStringLiteral("lookPicker/segment1"));
}

TEST(Keyboard, ThePauseCardStillAnswersPAndEscapeAfterTheSettingsSheetOverItCloses)
{
    uitest::ReduceMotionScope still(true);
    for (Qt::Key resume : {Qt::Key_P, Qt::Key_Escape}) {
        const auto& all = readable::screens();
        const auto game = std::find_if(all.begin(), all.end(), [](const readable::Screen& s) {
            return std::string_view(s.name) == "game";
        });
        readable::BuiltScreen built = readable::show(*game, QStringLiteral("en"), Look::young, {760, 900});
        auto* view = static_cast<puzzle::GameView*>(built.widget.get());
        bringForward(*view);
        ASSERT_EQ(view->card(), puzzle::GameView::Card::paused);
        press(*view, Qt::Key_Tab); // the keyboard on the card's first button
        SettingsSheet sheet(*built.fixture, *view);
        ASSERT_TRUE(tabTo(*view, QStringLiteral("calm")));
        press(*view, Qt::Key_Space);
        sheet.view->flush();
        press(*view, Qt::Key_Escape); // closes the sheet only
        settle();
        EXPECT_EQ(sheet.closes, 1);
        EXPECT_EQ(view->card(), puzzle::GameView::Card::paused);
        press(*view, resume);
        EXPECT_TRUE(built.session->phase().isPlaying()) << resume;
    }
}

// The main window's content as the program lays it out: the screens under the settings sheet.
struct MainContent {
    explicit MainContent(AppFixture& f)
        : root(
              *f.context, [&f](QWidget* parent) { return new RootView(*f.context, screens(), parent); },
              LocalizedRoot::SettingsSheet::shown)
    {
        root.resize(760, 900);
        root.show();
        settle();
        bringForward(root);
    }
    RootView& view() const { return *qobject_cast<RootView*>(root.content()); }
    // Lets a screen asked for come up.
    void update()
    {
        settle();
        view().flush();
        settle();
    }
    static const ScreenFactory& screens()
    {
        static const ScreenFactory standard = ScreenFactory::standard();
        return standard;
    }

    LocalizedRoot root;
};

TEST(Keyboard, TheBotsStopKeepsTheKeyboardFromLevelToLevel)
{
    uitest::ReduceMotionScope still(true);
    AppFixture f;
    f.markLookChosen();
    f.bot.setSpeed(BotSettings::Speed::fast);
    MainContent game(f);
    f.bot.setOn(true);
    game.view().startLevel(f.bank.levels()[0], 1, false);
    game.update();
    ASSERT_TRUE(tabTo(game.root, QStringLiteral("botStop")));
    for (std::int64_t level = 2; level <= 3; ++level) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                f.scheduler.advance(100);
                game.update();
                const auto* puzzle = std::get_if<screens::Puzzle>(&game.view().current());
                return puzzle && puzzle->number == level;
            },
            60000));
        EXPECT_EQ(held(game.root), QStringLiteral("botStop")) << level;
    }
}

// Home is rebuilt for every return to it; the keyboard comes back to the card that left it, whichever card
// that was and however the game ended.
TEST(Keyboard, ComingHomeGivesTheKeyboardBackToTheCardThatLeftIt)
{
    const struct Case {
        const char* card;
        const char* leaving; // pause: the pause card's Home; lose: the loss card's Home
    } cases[] = {{"continueCard", "pause"}, {"dailyCard", "pause"}, {"level3", "lose"}};
    uitest::ReduceMotionScope still(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        AppFixture f;
        f.markLookChosen();
        f.winLevels(1, 2);
        MainContent game(f);
        ASSERT_TRUE(tabTo(game.root, QString::fromLatin1(c.card)));
        press(game.root, Qt::Key_Return);
        game.update();
        ASSERT_NE(game.view().session(), nullptr);
        if (std::string_view(c.leaving) == "pause")
            press(game.root, Qt::Key_P);
        else
            game.view().session()->lose(GameSession::LoseReason::time);
        game.update();
        ASSERT_TRUE(tabTo(game.root, l10n::qtr("home")));
        press(game.root, Qt::Key_Return);
        game.update();
        ASSERT_NE(game.view().home(), nullptr);
        EXPECT_EQ(held(game.root), QString::fromLatin1(c.card));
    }
}

// The keyboard never rests on nothing as a sheet leaves: after the first-run picker's "Let's play" it is on
// the continue card, and after Done on the settings sheet opened from the pause card it is back on the
// card's control that held it.
TEST(Keyboard, TheKeyboardComesBackWhereItWasAsASheetLeaves)
{
    uitest::ReduceMotionScope still(true);
    AppFixture picking;
    MainContent first(picking);
    ASSERT_TRUE(tabTo(first.root, QStringLiteral("look_young")));
    press(first.root, Qt::Key_Return);
    ASSERT_TRUE(tabTo(first.root, QStringLiteral("letsPlay")));
    press(first.root, Qt::Key_Return);
    first.update();
    EXPECT_EQ(held(first.root), QStringLiteral("continueCard"));

    AppFixture f;
    f.markLookChosen();
    MainContent game(f);
    game.view().startLevel(f.bank.levels()[1], 2, false);
    game.update();
    press(game.root, Qt::Key_P);
    // Settings pressed as a screen reader presses it, through its action: the keyboard stays where it was.
    QAccessibleInterface* settingsButton =
        uitest::findNamed(&game.root, QAccessible::Button, l10n::qtr("settings"));
    ASSERT_NE(settingsButton, nullptr);
    settingsButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action clicks the button the way Qt animates a click, a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.root.settingsSheet() != nullptr; }, 30000));
    settle();
    ASSERT_TRUE(tabTo(game.root, QStringLiteral("done")));
    press(game.root, Qt::Key_Return);
    game.update();
    EXPECT_EQ(held(game.root), l10n::qtr("resume"));
}

} // namespace
