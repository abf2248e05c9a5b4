// The settings screen: each control and the key it stores, the look presets,
// the language label, the reset with its confirmation, the "done" button only
// in the sheet, and screenshots.
#include "app_fixture.h"
#include "tests/ui/accessible_tree.h"
#include "tests/ui/ring_contrast.h"
#include "ui/kit/button.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text.h"
#include "ui/kit/toggle_switch.h"
#include "ui/settings/settings_view.h"
#include "ui/theme/palette.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using apptest::AppFixture;
using apptest::settle;

// Shows the screen over the fixture's own settings, bot and progress, so callers declare the
// fixture first and the view is destroyed before it. Without onClose the view has no "done"
// button; the tests that need that button pass a callback, even an empty lambda.
std::unique_ptr<SettingsView> makeView(AppFixture& f, std::function<void()> onClose = {})
{
    auto view = std::make_unique<SettingsView>(*f.settings, f.bot, f.progress, std::move(onClose));
    view->resize(480, 1400);
    view->show();
    settle();
    return view;
}

// Flushes the view before searching, so the lookup sees its current controls and not a stage still
// waiting to be applied. The search matches both object name and type T and gives null when
// nothing fits, which DoneShowsOnlyWithACloseCallback relies on.
template <typename T> T* child(SettingsView& view, const char* name)
{
    view.flush();
    return view.findChild<T*>(QString::fromLatin1(name));
}

TEST(SettingsView, EachSwitchStoresItsKey)
{
    struct Case {
        const char* control;
        const char* key;
    };
    // Control name and store key are separate columns although they agree in each row here: the
    // first finds the switch, the second the stored value.
    for (const Case& c :
         {Case{"sound", "sound"}, Case{"music", "music"}, Case{"relax", "relax"}, Case{"symbols", "symbols"},
          Case{"calm", "calm"}, Case{"wideAssist", "wideAssist"}, Case{"openAll", "openAll"}}) {
        AppFixture f;
        auto view = makeView(f);
        auto* toggle = child<ToggleSwitch>(*view, c.control);
        ASSERT_NE(toggle, nullptr) << c.control;
        const bool before = toggle->isChecked();
        QTest::mouseClick(toggle, Qt::LeftButton);
        // The old state doubles as the fallback, so a key that was never written fails the test. A
        // switch that was on must read false after the click; with nothing stored the read would
        // give true.
        EXPECT_EQ(f.store.boolValue(QString::fromLatin1(c.key), before), !before) << c.control;
        settle();
        // The switch is looked up again, so the check reads what the screen shows now and doesn't
        // depend on the earlier pointer outliving the change.
        EXPECT_EQ(child<ToggleSwitch>(*view, c.control)->isChecked(), !before) << c.control;
    }
}

TEST(SettingsView, PickingALookAppliesItsWholePreset)
{
    struct Case {
        Look look;
        bool relax, symbols, calm, wide;
        AppSettings::Skill skill;
    };
    // One row a look, with the values the whole preset must leave in the settings. A new look or a
    // changed preset needs its row here, since the loop covers only what is listed.
    for (const Case& c : {Case{Look::seniors, true, true, true, true, AppSettings::Skill::gentle},
                          Case{Look::young, false, true, false, false, AppSettings::Skill::standard},
                          Case{Look::children, true, true, false, true, AppSettings::Skill::gentle}}) {
        AppFixture f;
        // Gives the tutorial record one entry, so that the check at the end can tell a cleared
        // record from one that was empty all along.
        f.progress.markTutorialSeen("tip");
        auto view = makeView(f);
        auto* picker = child<SegmentedControl>(*view, "lookPicker");
        // The look's enum value is used as the segment index, so the order of the enum and the
        // order of the picker's segments must stay the same.
        QTest::mouseClick(picker->segment(int(c.look)), Qt::LeftButton);
        EXPECT_EQ(f.settings->look(), c.look);
        EXPECT_EQ(f.settings->relax(), c.relax);
        EXPECT_EQ(f.settings->symbols(), c.symbols);
        EXPECT_EQ(f.settings->calm(), c.calm);
        EXPECT_EQ(f.settings->wideAssist(), c.wide);
        EXPECT_EQ(f.settings->skill(), c.skill);
        // Works in both directions: picking the seniors look must empty the tutorial record, and
        // picking either of the others must leave "tip" in it.
        EXPECT_EQ(f.progress.data().tutorialSeen.empty(), c.look == Look::seniors);
        settle();
        EXPECT_EQ(child<ToggleSwitch>(*view, "calm")->isChecked(), c.calm); // the same screen follows at once
    }
}

// The menu button of a screen reader's tree with this name, and the list it holds.
struct ReadMenu {
    // Both pointers belong to Qt's accessibility cache and are not to be deleted. The list stays
    // null when the button is missing or has no popup child.
    QAccessibleInterface* button = nullptr;
    QAccessibleInterface* list = nullptr;
};

ReadMenu readMenu(const QWidget& view, const QString& name)
{
    ReadMenu found{uitest::findNamed(&view, QAccessible::ButtonMenu, name), nullptr};
    // The button is tested in the loop condition, so a name that finds nothing skips the loop and
    // returns two nulls for the caller to assert on.
    for (int i = 0; found.button && i < found.button->childCount(); ++i) {
        if (found.button->child(i)->role() == QAccessible::PopupMenu)
            found.list = found.button->child(i);
    }
    return found;
}

// Names come in child order, so a position in this list is also the child's index. The reader test
// uses that to get from a name such as "Expert" back to its element.
QStringList itemNames(QAccessibleInterface* list)
{
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    return names;
}

// A screen reader's press, as it sends one: through the element's action interface.
void pressAsReader(QAccessibleInterface* element)
{
    // A fatal assertion leaves only this helper, not the test that called it; it keeps the next
    // line from using a null interface, and the caller then runs on.
    ASSERT_NE(element->actionInterface(), nullptr);
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Goes the reader's whole way for each menu: find the button by its spoken name, check the closed
// list, press to open, press a choice, then check the stored value and find the button again under
// its new name.
TEST(SettingsView, AReaderFindsTheSkillAndLanguageChoicesOpensThemAndPicks)
{
    struct Case {
        const char* button;
        int items;
        const char* inForce;
        const char* pick;
        std::function<bool(AppFixture&)> stored;
        const char* after; // the button's name once the screen shows the choice
    };
    const std::vector<Case> cases = {
        {"How do you like your puzzles?: Standard", 3, "Standard", "Expert",
         [](AppFixture& f) {
             // Picking a skill must write two keys, the skill and the mark that it was chosen. The
             // false fallback makes a missing mark fail.
             return f.store.stringValue(QStringLiteral("skill")) == QStringLiteral("expert") &&
                    f.store.boolValue(QStringLiteral("skillChosen"), false);
         },
         "How do you like your puzzles?: Expert"},
        {"Language: English", 12, "English", "Deutsch",
         [](AppFixture& f) { return f.settings->language() == QStringLiteral("de"); }, "Sprache: Deutsch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        AppFixture f;
        auto view = makeView(f);
        const ReadMenu menu = readMenu(*view, QString::fromUtf8(c.button));
        ASSERT_NE(menu.button, nullptr);
        ASSERT_NE(menu.list, nullptr);
        EXPECT_TRUE(menu.button->state().collapsed);
        EXPECT_EQ(menu.list->parent(), menu.button);
        const QStringList names = itemNames(menu.list);
        ASSERT_EQ(names.size(), c.items);
        // Every choice is a checkable item; the one in force alone is checked.
        for (int i = 0; i < menu.list->childCount(); ++i) {
            const QAccessible::State state = menu.list->child(i)->state();
            EXPECT_EQ(menu.list->child(i)->role(), QAccessible::MenuItem);
            EXPECT_EQ(bool(state.checked), names[i] == QString::fromUtf8(c.inForce))
                << names[i].toStdString();
        }

        pressAsReader(menu.button);
        // The list need not be open when the press returns, so the test polls the button's state.
        // The 30 seconds are an upper limit; the wait ends as soon as the state is expanded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.button->state().expanded; }, 30000));
        // The list opens on the choice in force, highlighted: a reader hears it, the keys move on from it.
        QAccessibleInterface* inForce = menu.list->child(int(names.indexOf(QString::fromUtf8(c.inForce))));
        EXPECT_TRUE(inForce->state().focused);

        pressAsReader(menu.list->child(int(names.indexOf(QString::fromUtf8(c.pick)))));
        EXPECT_TRUE(c.stored(f));
        settle();
        // Brings the screen up to date before the button is looked for under its new name. The
        // elements held in menu are not used after this, as they belong to the screen before the
        // choice.
        view->flush();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // the list has closed
        EXPECT_NE(readMenu(*view, QString::fromUtf8(c.after)).button, nullptr);
    }
}

TEST(SettingsView, TheLanguageLabelNamesTheStoredSetting)
{
    AppFixture f;
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("system")), QStringLiteral("System"));
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("de")), QStringLiteral("Deutsch"));
    // A code with no known name is returned unchanged, so the label is never blank for it.
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("tlh")), QStringLiteral("tlh"));
}

TEST(SettingsView, TheBotSpeedPickerStoresTheSpeed)
{
    AppFixture f;
    auto view = makeView(f);
    auto* picker = child<SegmentedControl>(*view, "botSpeedPicker");
    // Segments count from zero, so index 2 is the third speed, stored as the word "fast" and not
    // as a number.
    QTest::mouseClick(picker->segment(2), Qt::LeftButton);
    EXPECT_EQ(f.store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
}

TEST(SettingsView, SpeedTitlesShareOneSizeAndOnlyKeyboardFocusDrawsARing)
{
    AppFixture f(apptest::smallBank(40), QStringLiteral("de"));
    auto view = makeView(f);
    view->resize(480, 1400);
    settle();
    auto* picker = child<SegmentedControl>(*view, "botSpeedPicker");
    ASSERT_NE(picker, nullptr);
    picker->resize(150, picker->height()); // narrow enough that "Langsam" must shrink
    std::vector<qreal> sizes;
    // The observer is called for each text drawn and notes its font size. It holds the local
    // vector by reference, so it must be removed before the test can return.
    kit::setTextObserver([&](const kit::DrawnText& t) {
        sizes.push_back(t.font.pointSizeF());
        return true;
    });
    // Grabbing paints the picker at once, so the sizes are complete when the call returns. The
    // observer is taken off before the first assertion that could leave the test early.
    picker->grab();
    kit::setTextObserver({});
    // Exactly three texts, one a segment, are expected; the count must hold before the vector is
    // indexed below.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_DOUBLE_EQ(sizes[0], sizes[1]);
    EXPECT_DOUBLE_EQ(sizes[1], sizes[2]);

    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    picker->segment(1)->setFocus(Qt::ActiveWindowFocusReason); // focus handed back as a window returns
    EXPECT_FALSE(picker->showsFocusRing());
    // Focus has to leave first: setting it on a widget that already has it sends no new focus
    // event, and the Tab reason would go unnoticed.
    picker->segment(1)->clearFocus();
    picker->segment(1)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(picker->showsFocusRing());
}

TEST(SettingsView, DoneShowsOnlyWithACloseCallback)
{
    AppFixture f;
    auto window = makeView(f);
    EXPECT_EQ(child<QWidget>(*window, "done"), nullptr);
    int closes = 0;
    auto sheet = makeView(f, [&] { ++closes; });
    auto* done = child<QAbstractButton>(*sheet, "done");
    ASSERT_NE(done, nullptr);
    done->click();
    EXPECT_EQ(closes, 1);
}

// A real click in the middle of a control, delivered to its window at that point.
void clickOn(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    // The click goes to the native window and not straight to the control, so whatever lies on top
    // at that point receives it. A control covered by a sheet or scrolled away would not be hit.
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(control->window(), control->rect().center()));
    settle();
}

TEST(SettingsView, ResetAsksFirstAndKeepsEverythingButTheProgress)
{
    uitest::ReduceMotionScope still(true);
    AppFixture f;
    f.winLevels(1, 5);
    f.progress.update([](ProgressData& d) {
        d.coins = 900;
        d.streak = 4;
    });
    // An entry beside the progress, there only to show that the reset leaves other stored data
    // alone; its content does not matter.
    f.store.setBytes(QStringLiteral("endless.classic.v1"), QByteArray("{}"));
    f.settings->setOpenAll(true);
    auto view = makeView(f);
    clickOn(child<QWidget>(*view, "resetProgress"));
    ASSERT_TRUE(view->confirmingReset());
    clickOn(view->resetDialog()->findChild<QWidget*>(QStringLiteral("cancelReset")));
    EXPECT_FALSE(view->confirmingReset());
    EXPECT_EQ(f.progress.data().coins, 900);

    clickOn(child<QWidget>(*view, "resetProgress"));
    clickOn(view->resetDialog()->findChild<QWidget*>(QStringLiteral("confirmReset")));
    EXPECT_FALSE(view->confirmingReset());
    // Compares the whole record with a fresh one, so a field added to ProgressData is covered if
    // its comparison includes it. The entry itself stays in the store, as the next line checks.
    EXPECT_EQ(f.progress.data(), ProgressData{});
    EXPECT_TRUE(f.store.has(QStringLiteral("progress.v1")));
    EXPECT_TRUE(f.store.has(QStringLiteral("endless.classic.v1")));
    EXPECT_TRUE(f.settings->openAll());
}

// The question is the game's own card inside the settings' window, read as a dialog, with the game's
// buttons: asked from the keyboard, the keyboard waits on Cancel behind the game's two-band ring.
TEST(SettingsView, TheResetQuestionIsTheGamesCardWithTheGamesFocusRing)
{
    uitest::ReduceMotionScope still(true);
    AppFixture f;
    f.progress.update([](ProgressData& d) { d.coins = 900; });
    auto view = makeView(f, [] {});
    view->resize(520, 700);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier); // round to the last control
    settle();
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(*view, "resetProgress"));
    QTest::keyClick(view->windowHandle(), Qt::Key_Space);
    settle();
    ASSERT_TRUE(view->confirmingReset());

    auto* cancel = qobject_cast<kit::Button*>(QApplication::focusWidget());
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->objectName(), QStringLiteral("cancelReset"));
    // The question is a child inside the settings' window, not a window of its own, so it shares
    // the view's key events and appears in the view's grab.
    EXPECT_EQ(cancel->window(), view.get());
    EXPECT_TRUE(cancel->showsFocusRing());
    QAccessibleInterface* dialog = uitest::findNamed(view.get(), QAccessible::Dialog,
                                                     QStringLiteral("Erase all stars, coins and boosters?"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(uitest::findIn(dialog, QAccessible::Button, QStringLiteral("Cancel")), nullptr);
    EXPECT_NE(uitest::findIn(dialog, QAccessible::Button, QStringLiteral("Reset progress")), nullptr);

    // The ring, at least two pixels wide at 3:1 against the same button without it, on every side.
    const QImage ringed = view->grab().toImage();
    // Moving focus to the other button takes the ring off Cancel, so the second picture shows the
    // same button plain and the two can be compared pixel by pixel.
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("confirmReset"));
    const QImage plain = view->grab().toImage();
    const QRect r(cancel->mapTo(view.get(), QPoint()), cancel->size());
    const QPoint mid = r.center();
    // Each call starts at the middle of one edge and heads inward: the left edge steps by {1, 0},
    // the right by {-1, 0}, the top by {0, 1} and the bottom by {0, -1}.
    EXPECT_GE(uitest::standingOut(ringed, plain, {r.left(), mid.y()}, {1, 0}, 6), 2);
    EXPECT_GE(uitest::standingOut(ringed, plain, {r.right(), mid.y()}, {-1, 0}, 6), 2);
    EXPECT_GE(uitest::standingOut(ringed, plain, {mid.x(), r.top()}, {0, 1}, 6), 2);
    EXPECT_GE(uitest::standingOut(ringed, plain, {mid.x(), r.bottom()}, {0, -1}, 6), 2);

    QTest::keyClick(view->windowHandle(), Qt::Key_Escape); // leaves the question and keeps the progress
    settle();
    EXPECT_FALSE(view->confirmingReset());
    EXPECT_EQ(f.progress.data().coins, 900);
}

TEST(SettingsView, NoControlTouchesHaptics)
{
    AppFixture f;
    auto view = makeView(f);
    for (auto* toggle : view->findChildren<ToggleSwitch*>())
        QTest::mouseClick(toggle, Qt::LeftButton);
    // Looks for the key itself and not its value, so even writing a default would fail.
    EXPECT_FALSE(f.store.has(QStringLiteral("haptics")));
}

// The settings show whole in every look and four languages (the pictures are kept for review).
TEST(SettingsViewScreens, EveryLookAndLanguage)
{
    for (Look look : looks::ALL) {
        for (const char* language : {"en", "de", "ja", "ru"}) {
            AppFixture f(apptest::smallBank(1), QString::fromLatin1(language));
            // The look is chosen before the view is built, so the picture shows a screen that
            // started in that look.
            f.settings->chooseLook(look);
            auto view = makeView(f, [] {});
            view->resize(480, 1500);
            settle();
            view->flush();
            apptest::saveWhole(*view, QStringLiteral("app_settings_%1_%2")
                                          .arg(apptest::lookName(look), QString::fromLatin1(language)));
        }
    }
}

// The skill and language lists opened on the choice in force, marked and highlighted, and the reset
// question asked from the keyboard, in every look, in German and Japanese, at both window sizes (the
// pictures are kept for review).
TEST(SettingsViewScreens, TheOpenListsAndTheResetQuestion)
{
    uitest::ReduceMotionScope still(true);
    for (Look look : looks::ALL) {
        for (const char* language : {"de", "ja"}) {
            for (const QSize size : {QSize(520, 700), QSize(760, 900)}) {
                AppFixture f(apptest::smallBank(1), QString::fromLatin1(language));
                f.settings->chooseLook(look);
                auto view = makeView(f, [] {});
                view->resize(size);
                settle();
                view->flush();
                // The first call fills two places and the next two fill the size, giving a tag
                // that ends like "de_520x700", so no two rounds of the loops share a file name.
                const QString tag = QStringLiteral("%1_%2_%3x%4")
                                        .arg(apptest::lookName(look), QString::fromLatin1(language))
                                        .arg(size.width())
                                        .arg(size.height());
                auto* scroll = view->findChild<QScrollArea*>();
                for (const char* name : {"skillMenu", "languageMenu"}) {
                    SCOPED_TRACE(name);
                    QWidget* button = child<QWidget>(*view, name);
                    // The button must be scrolled into view first, because clickOn aims at its
                    // place in the window and a button below the fold would be missed.
                    scroll->ensureWidgetVisible(button);
                    settle();
                    clickOn(button);
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    ASSERT_NE(menu->activeAction(), nullptr);
                    EXPECT_TRUE(menu->activeAction()->isChecked());
                    // The list where it opens, kept inside the picture as a window system keeps a popup on
                    // its screen.
                    QImage shot = view->grab().toImage();
                    // The popup is a window of its own and missing from the view's grab, so its
                    // corner is carried through screen coordinates into the view's, where it is
                    // painted on.
                    const QPoint at = view->mapFromGlobal(menu->mapToGlobal(QPoint()));
                    QPainter painter(&shot);
                    // A list 200 wide opening at x 400 in a 520 wide picture is moved to 320. When
                    // the list is larger than the picture the inner maximum gives 0, which keeps
                    // the upper bound from falling below the lower, as std::clamp requires.
                    painter.drawPixmap(std::clamp(at.x(), 0, std::max(0, shot.width() - menu->width())),
                                       std::clamp(at.y(), 0, std::max(0, shot.height() - menu->height())),
                                       menu->grab());
                    // Painting must be finished before the image is handed on to be saved.
                    painter.end();
                    uitest::saveScreen(
                        shot, QStringLiteral("app_settings_list_%1_%2").arg(QLatin1String(name), tag));
                    // The popup is closed before the next round, which takes whatever popup is
                    // active to be the list it has just opened.
                    menu->close();
                    settle();
                }
                QWidget* reset = child<QWidget>(*view, "resetProgress");
                scroll->ensureWidgetVisible(reset);
                // Focus is given with the Tab reason so that the question counts as asked from the
                // keyboard; Space then presses the focused button.
                reset->setFocus(Qt::TabFocusReason);
                QTest::keyClick(view->windowHandle(), Qt::Key_Space);
                settle();
                ASSERT_TRUE(view->confirmingReset());
                QWidget* card = view->resetDialog();
                // The card's rectangle is mapped into the view and must lie wholly inside it,
                // which is tightest at 520 by 700.
                EXPECT_TRUE(view->rect().contains(QRect(card->mapTo(view.get(), QPoint()), card->size())));
                apptest::saveWhole(*view, QStringLiteral("app_settings_reset_") + tag);
            }
        }
    }
}

} // namespace
