// Every way of changing a control applies it: a screen reader's toggle on a
// settings switch, a settings segment, the home's mode segments and the
// first-run skill cards stores the choice, and the selected segment alone reads
// as checked. No control of the screen in front sits inside a parent that lets
// the mouse through, and the garden sheet's close button answers a real click.
#include "app_fixture.h"
#include "readable_screens.h"
#include "ui/home/garden_sheet.h"
#include "ui/home/home_view.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/tab_navigation.h"
#include "ui/picker/skill_picker.h"
#include "ui/settings/settings_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

// What a screen reader does: the named action of the control's accessible object.
void act(QWidget* control, const QString& action)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    // An action the control does not offer fails here, with the offered names in the message,
    // before anything is triggered.
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action))
        << iface->actionInterface()->actionNames().join(u',').toStdString();
    iface->actionInterface()->doAction(action);
    // Settling also carries out deferred deletes, so a control replaced by a rebuild may be gone
    // when this returns. Callers therefore look a control up again by name before reading it.
    settle();
}

// The checked state as assistive technology gets it, not the button's own isChecked(). The control
// must exist, as the interface is used without a null check.
bool readsChecked(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->state().checked;
}

TEST(Controls, AScreenReadersToggleOnASettingsSwitchStoresIt)
{
    // Each name is both the switch's object name and its key in the store. A new fixture per name
    // keeps one toggle from affecting the next.
    for (const char* name : {"sound", "music", "relax", "symbols", "calm", "wideAssist", "openAll"}) {
        AppFixture f;
        SettingsView view(*f.settings, f.bot, f.progress, {});
        view.resize(480, 1400);
        view.show();
        settle();
        auto* toggle = view.findChild<QAbstractButton*>(QString::fromLatin1(name));
        const bool before = toggle->isChecked();
        act(toggle, QAccessibleActionInterface::toggleAction());
        // The fallback is the old state, so a toggle that stored nothing fails. For a switch that
        // starts on, a missing key reads as true while false is expected.
        EXPECT_EQ(f.store.boolValue(QString::fromLatin1(name), before), !before) << name;
        view.flush();
        EXPECT_EQ(readsChecked(view.findChild<QAbstractButton*>(QString::fromLatin1(name))), !before) << name;
    }
}

TEST(Controls, SettingsSegmentsAreRadioButtonsThatStoreAScreenReadersChoice)
{
    AppFixture f;
    SettingsView view(*f.settings, f.bot, f.progress, {});
    view.resize(480, 1400);
    view.show();
    settle();
    // Flushes and searches again on every call, so no picker pointer is held across a change that
    // may rebuild the view.
    auto picker = [&](const char* name) {
        view.flush();
        return view.findChild<SegmentedControl*>(QString::fromLatin1(name));
    };
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* segment =
            QAccessible::queryAccessibleInterface(picker("lookPicker")->segment(i));
        EXPECT_EQ(segment->role(), QAccessible::RadioButton);
        EXPECT_FALSE(segment->text(QAccessible::Name).isEmpty());
    }
    // The enum's value serves as the segment's index, so the picker's segments must keep the order
    // of Look.
    act(picker("lookPicker")->segment(int(Look::seniors)), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(f.settings->look(), Look::seniors);
    act(picker("botSpeedPicker")->segment(2), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(f.store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
    for (const char* name : {"lookPicker", "botSpeedPicker"}) {
        const int chosen = std::string_view(name) == "lookPicker" ? int(Look::seniors) : 2;
        // Checks all three segments, so a second checked one fails as surely as a missing one. For
        // botSpeedPicker, segments 0 and 1 must read false and 2 true.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(readsChecked(picker(name)->segment(i)), i == chosen) << name << " " << i;
    }
}

TEST(Controls, AScreenReadersToggleOnTheHomeModeSegmentsSwitchesTheMode)
{
    AppFixture f;
    f.markLookChosen();
    apptest::HomeHarness h(f, ScreenFactory::standard());
    act(h.button(QStringLiteral("blocksSegment")), QAccessibleActionInterface::toggleAction());
    h.update();
    EXPECT_EQ(f.settings->homeSide(), AppSettings::HomeSide::blocks);
    EXPECT_TRUE(readsChecked(h.button(QStringLiteral("blocksSegment"))));
    EXPECT_FALSE(readsChecked(h.button(QStringLiteral("gatesSegment"))));
    // The Blocks side is switched on first, as the endless and adventure segments belong to it.
    // The button is fetched by name after the update, not kept from before it.
    act(h.button(QStringLiteral("adventureSegment")), QAccessibleActionInterface::toggleAction());
    h.update();
    EXPECT_EQ(f.settings->blocksMode(), AppSettings::BlocksMode::adventure);
    EXPECT_FALSE(readsChecked(h.button(QStringLiteral("endlessSegment"))));
    // Toggling the selected segment again cannot leave the row without a choice.
    act(h.button(QStringLiteral("adventureSegment")), QAccessibleActionInterface::toggleAction());
    h.update();
    EXPECT_TRUE(readsChecked(h.button(QStringLiteral("adventureSegment"))));
    EXPECT_EQ(f.settings->blocksMode(), AppSettings::BlocksMode::adventure);
}

TEST(Controls, TheFirstRunSkillChosenByAScreenReaderIsTheOneStored)
{
    AppFixture f;
    // Declared before the picker, whose callback holds a reference to it, so it outlives the
    // picker.
    bool done = false;
    SkillPicker picker(*f.settings, [&] { done = true; });
    picker.resize(480, 700);
    picker.show();
    settle();
    act(picker.findChild<QAbstractButton*>(QStringLiteral("look_seniors")),
        QAccessibleActionInterface::pressAction());
    // A press action animates the click first; the skills show once the look is chosen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Searched for on every poll, because the card may not exist or be visible until the
            // look's click has played out. The 30 seconds are only an upper bound.
            const auto* expert = picker.findChild<QAbstractButton*>(QStringLiteral("expert"));
            return picker.choice().has_value() && expert && expert->isVisible();
        },
        30000));
    settle();
    act(picker.findChild<QAbstractButton*>(QStringLiteral("expert")),
        QAccessibleActionInterface::toggleAction());
    // This is the choice held by the picker itself. The settings are checked only after "letsPlay"
    // has run the done callback.
    EXPECT_EQ(picker.skill(), AppSettings::Skill::expert);
    for (const char* skill : {"gentle", "standard", "expert"})
        EXPECT_EQ(readsChecked(picker.findChild<QAbstractButton*>(QString::fromLatin1(skill))),
                  std::string_view(skill) == "expert")
            << skill;
    act(picker.findChild<QAbstractButton*>(QStringLiteral("letsPlay")),
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    settle();
    EXPECT_EQ(f.settings->skill(), AppSettings::Skill::expert);
    EXPECT_EQ(f.settings->look(), Look::seniors);
}

TEST(Controls, TheGardenSheetsCloseButtonAnswersAClick)
{
    AppFixture f;
    f.markLookChosen();
    apptest::HomeHarness h(f);
    h.home->openGarden();
    settle();
    ASSERT_TRUE(h.home->showingGarden());
    auto* close = h.home->gardenSheet()->findChild<QAbstractButton*>(QStringLiteral("gardenClose"));
    ASSERT_NE(close, nullptr);
    // A real click where the button is drawn, delivered by the window to whatever is under it.
    const QPoint at = close->mapTo(h.home.get(), close->rect().center());
    // The click goes to the window, so its position is in the home's coordinates. Sent to the
    // button directly, it would arrive even if a parent let the mouse through or something lay on
    // top.
    QTest::mouseClick(h.home->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_FALSE(h.home->showingGarden());
}

// The nearest parent that lets the mouse through, if any.
const QWidget* mouseTransparentAncestor(const QWidget* w)
{
    // Starts at the parent, since the caller tests the control's own attribute. One such ancestor
    // is enough, because Qt then withholds mouse events from its children too.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_TransparentForMouseEvents))
            return p;
    }
    return nullptr;
}

TEST(Controls, NoControlOfTheScreenInFrontSitsInAParentTheMouseGoesThrough)
{
    uitest::ReduceMotionScope still(true);
    std::vector<readable::Screen> all = readable::screens();
    // Both Blocks sections of home.
    for (const char* mode : {"endless", "adventure"}) {
        // The mode is captured by value because the builder runs later, in the loop below, when
        // this loop's variable is gone.
        all.push_back(
            {mode, [mode](readable::BuiltScreen& b) {
                 b.fixture->markLookChosen();
                 // The keys are written before the home is built, so that it starts from them.
                 for (const char* key : {AppSettings::Keys::homeMode, AppSettings::Keys::homeBlocksMode})
                     b.fixture->store.setString(QString::fromLatin1(key), QString::fromLatin1(mode));
                 b.widget.reset(ScreenFactory::standard().home(*b.fixture->context, {}));
             }});
    }
    all.push_back(
        {"garden", [](readable::BuiltScreen& b) { b.widget = std::make_unique<GardenSheet>(40, [] {}); }});
    for (const readable::Screen& screen : all) {
        readable::BuiltScreen built = readable::show(screen, QStringLiteral("en"), Look::young, {760, 900});
        // Only controls under this widget are examined, but the search for a blocker climbs past
        // it to the top-level window.
        QWidget* front = kit::tabScope(built.widget.get());
        ASSERT_NE(front, nullptr) << screen.name;
        int controls = 0;
        for (QAbstractButton* control : front->findChildren<QAbstractButton*>()) {
            // Tab focus is tested as a bit, so combined policies count: StrongFocus is 11 and 11 &
            // 1 is 1, while ClickFocus is 2 and gives 0. A control that lets the mouse through
            // itself is left out.
            const bool pressable = control->isVisible() && control->isEnabled() &&
                                   (control->focusPolicy() & Qt::TabFocus) &&
                                   !control->testAttribute(Qt::WA_TransparentForMouseEvents);
            if (!pressable)
                continue;
            ++controls;
            const QWidget* blocker = mouseTransparentAncestor(control);
            // An EXPECT, so one run reports every blocked control on every screen.
            EXPECT_EQ(blocker, nullptr)
                << screen.name << ": " << readable::describe(control).toStdString() << " under "
                << (blocker ? readable::describe(blocker).toStdString() : "");
        }
        // Without this count, a screen where no control passed the filter would succeed with
        // nothing checked.
        EXPECT_GT(controls, 0) << screen.name;
    }
}

} // namespace
