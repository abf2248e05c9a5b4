// The settings screen: each control and the key it stores, the look presets,
// the language label, the reset with its confirmation, the "done" button only
// in the sheet, and screenshots.
#include "app_fixture.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/text.h"
#include "ui/kit/toggle_switch.h"
#include "ui/settings/settings_view.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

std::unique_ptr<SettingsView> makeView(AppFixture& f, std::function<void()> onClose = {})
{
    auto view = std::make_unique<SettingsView>(*f.settings, f.bot, f.progress, std::move(onClose));
    view->resize(480, 1400);
    view->show();
    settle();
    return view;
}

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
    for (const Case& c :
         {Case{"sound", "sound"}, Case{"music", "music"}, Case{"relax", "relax"}, Case{"symbols", "symbols"},
          Case{"calm", "calm"}, Case{"wideAssist", "wideAssist"}, Case{"openAll", "openAll"}}) {
        AppFixture f;
        auto view = makeView(f);
        auto* toggle = child<ToggleSwitch>(*view, c.control);
        ASSERT_NE(toggle, nullptr) << c.control;
        const bool before = toggle->isChecked();
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(f.store.boolValue(QString::fromLatin1(c.key), before), !before) << c.control;
        settle();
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
    for (const Case& c : {Case{Look::seniors, true, true, true, true, AppSettings::Skill::gentle},
                          Case{Look::young, false, true, false, false, AppSettings::Skill::standard},
                          Case{Look::children, true, true, false, true, AppSettings::Skill::gentle}}) {
        AppFixture f;
        f.progress.markTutorialSeen("tip");
        auto view = makeView(f);
        auto* picker = child<SegmentedControl>(*view, "lookPicker");
        QTest::mouseClick(picker->segment(int(c.look)), Qt::LeftButton);
        EXPECT_EQ(f.settings->look(), c.look);
        EXPECT_EQ(f.settings->relax(), c.relax);
        EXPECT_EQ(f.settings->symbols(), c.symbols);
        EXPECT_EQ(f.settings->calm(), c.calm);
        EXPECT_EQ(f.settings->wideAssist(), c.wide);
        EXPECT_EQ(f.settings->skill(), c.skill);
        EXPECT_EQ(f.progress.data().tutorialSeen.empty(), c.look == Look::seniors);
        settle();
        EXPECT_EQ(child<ToggleSwitch>(*view, "calm")->isChecked(), c.calm); // the same screen follows at once
    }
}

TEST(SettingsView, MenusSetTheSkillAndTheLanguage)
{
    AppFixture f;
    auto view = makeView(f);
    auto* skills = child<QMenu>(*view, "skillMenuMenu");
    ASSERT_EQ(skills->actions().size(), 3);
    skills->actions()[2]->trigger();
    EXPECT_EQ(f.store.stringValue(QStringLiteral("skill")), QStringLiteral("expert"));
    EXPECT_TRUE(f.store.boolValue(QStringLiteral("skillChosen"), false));
    auto* languages = child<QMenu>(*view, "languageMenuMenu");
    ASSERT_EQ(languages->actions().size(), 12);
    languages->actions()[7]->trigger(); // "Deutsch", the seventh entry after "System"
    EXPECT_EQ(f.settings->language(), QStringLiteral("de"));
    settle();
    EXPECT_EQ(child<QWidget>(*view, "languageMenu")->accessibleName(), QStringLiteral("Sprache: Deutsch"));
    child<QMenu>(*view, "languageMenuMenu")->actions()[0]->trigger();
    EXPECT_EQ(f.settings->language(), QStringLiteral("system"));
}

TEST(SettingsView, TheLanguageLabelNamesTheStoredSetting)
{
    AppFixture f;
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("system")), QStringLiteral("System"));
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("de")), QStringLiteral("Deutsch"));
    EXPECT_EQ(SettingsView::languageLabel(QStringLiteral("tlh")), QStringLiteral("tlh"));
}

TEST(SettingsView, TheBotSpeedPickerStoresTheSpeed)
{
    AppFixture f;
    auto view = makeView(f);
    auto* picker = child<SegmentedControl>(*view, "botSpeedPicker");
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
    kit::setTextObserver([&](const kit::DrawnText& t) {
        sizes.push_back(t.font.pointSizeF());
        return true;
    });
    picker->grab();
    kit::setTextObserver({});
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_DOUBLE_EQ(sizes[0], sizes[1]);
    EXPECT_DOUBLE_EQ(sizes[1], sizes[2]);

    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    picker->segment(1)->setFocus(Qt::ActiveWindowFocusReason); // focus handed back as a window returns
    EXPECT_FALSE(picker->showsFocusRing());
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

TEST(SettingsView, ResetAsksFirstAndKeepsEverythingButTheProgress)
{
    AppFixture f;
    f.winLevels(1, 5);
    f.progress.update([](ProgressData& d) {
        d.coins = 900;
        d.streak = 4;
    });
    f.store.setBytes(QStringLiteral("endless.classic.v1"), QByteArray("{}"));
    f.settings->setOpenAll(true);
    auto view = makeView(f);
    child<QAbstractButton>(*view, "resetProgress")->click();
    ASSERT_TRUE(view->confirmingReset());
    view->resetDialog()->findChild<QPushButton*>(QStringLiteral("cancelReset"))->click();
    settle();
    EXPECT_FALSE(view->confirmingReset());
    EXPECT_EQ(f.progress.data().coins, 900);

    child<QAbstractButton>(*view, "resetProgress")->click();
    view->resetDialog()->findChild<QPushButton*>(QStringLiteral("confirmReset"))->click();
    settle();
    EXPECT_EQ(f.progress.data(), ProgressData{});
    EXPECT_TRUE(f.store.has(QStringLiteral("progress.v1")));
    EXPECT_TRUE(f.store.has(QStringLiteral("endless.classic.v1")));
    EXPECT_TRUE(f.settings->openAll());
}

TEST(SettingsView, NoControlTouchesHaptics)
{
    AppFixture f;
    auto view = makeView(f);
    for (auto* toggle : view->findChildren<ToggleSwitch*>())
        QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(f.store.has(QStringLiteral("haptics")));
}

// The settings show whole in every look and four languages (the pictures are kept for review).
TEST(SettingsViewScreens, EveryLookAndLanguage)
{
    for (Look look : looks::ALL) {
        for (const char* language : {"en", "de", "ja", "ru"}) {
            AppFixture f(apptest::smallBank(1), QString::fromLatin1(language));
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

} // namespace
