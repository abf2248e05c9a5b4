// The application's windows and menu: the order of the menu items, the one
// settings window, and a main window that does not push itself over the
// window the player is using.
#include "app/corvandelle_app.h"
#include "app/localized_root.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/updater.h"
#include "app_fixture.h"
#include "ui/kit/text_label.h"
#include "ui/settings/settings_view.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using namespace Qt::StringLiterals;
using apptest::settle;

TEST(CorvandelleApp, TheMenuHoldsAboutThenCheckForUpdatesThenSettingsAndQuit)
{
    AppFixture f;
    f.markLookChosen();
    // Stored before the app is built, so a feed is there from the start. Without one the update
    // item has another text and stays disabled, as the next test checks.
    f.store.setString(QString::fromLatin1(Updater::FEED_KEY),
                      QStringLiteral("https://example.org/feed.json"));
    CorvandelleApp app(*f.context, ScreenFactory{});
    const auto menus = app.mainWindow()->menuBar()->findChildren<QMenu*>();
    // front() on an empty list is undefined, so the test stops here if the bar has no menu.
    ASSERT_FALSE(menus.isEmpty());
    QStringList names;
    for (QAction* action : menus.front()->actions()) {
        // Separators are actions too. Skipping them leaves just the order of the real items to
        // compare, and object names keep that comparison independent of the language.
        if (!action->isSeparator())
            names << action->objectName();
    }
    EXPECT_EQ(names, (QStringList{u"about"_s, u"checkForUpdates"_s, u"settings"_s, u"quit"_s}));
    QAction* check = app.checkForUpdatesAction();
    EXPECT_EQ(check->text(), QString::fromUtf8("Check for Updates\u2026"));
    EXPECT_TRUE(check->isEnabled());
    // The updater's own signal is emitted by hand, so no real check has to run. The item is read
    // on the next line with no events processed between, so it has to follow the signal at once.
    Q_EMIT app.updater().canCheckForUpdatesChanged(false);
    EXPECT_FALSE(check->isEnabled());
    for (QAction* action : menus.front()->actions()) {
        // The comparison of names above already fails if there is no such action, so this loop
        // cannot hide a missing item by matching nothing.
        if (action->objectName() == QLatin1String("settings")) {
            EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        }
    }
}

TEST(CorvandelleApp, WithoutAFeedTheUpdateItemSaysUpdatesComeWithThePackage)
{
    AppFixture f;
    f.markLookChosen();
    CorvandelleApp app(*f.context, ScreenFactory{});
    ASSERT_FALSE(app.updater().hasFeed()); // the test build sets no feed
    EXPECT_EQ(app.checkForUpdatesAction()->text(),
              QStringLiteral("Updates come with the package you installed"));
    EXPECT_FALSE(app.checkForUpdatesAction()->isEnabled());
}

TEST(CorvandelleApp, TheMenuItemsFollowTheLanguage)
{
    AppFixture f;
    f.markLookChosen();
    f.store.setString(QString::fromLatin1(Updater::FEED_KEY),
                      QStringLiteral("https://example.org/feed.json"));
    CorvandelleApp app(*f.context, ScreenFactory{});
    EXPECT_EQ(app.checkForUpdatesAction()->text(), QString::fromUtf8("Check for Updates\u2026"));
    f.settings->setLanguage(QStringLiteral("de"));
    // Read straight after the change, without settle(): the menu is retranslated during the
    // language change itself, whereas the content of LocalizedRoot is rebuilt only once events
    // have run.
    EXPECT_EQ(app.checkForUpdatesAction()->text(), QString::fromUtf8("Nach Updates suchen\u2026"));
    QStringList texts;
    for (QAction* action : app.mainWindow()->menuBar()->findChildren<QMenu*>().front()->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{
                         QString::fromUtf8("Über Tumbleward"), QString::fromUtf8("Nach Updates suchen\u2026"),
                         QString::fromUtf8("Einstellungen\u2026"), QStringLiteral("Tumbleward beenden")}));
    f.settings->setLanguage(QStringLiteral("en"));
}

TEST(CorvandelleApp, ThereIsOneSettingsWindow)
{
    AppFixture f;
    f.markLookChosen();
    CorvandelleApp app(*f.context, ScreenFactory{});
    app.openSettingsWindow();
    SettingsWindow* first = app.settingsWindow();
    app.openSettingsWindow();
    // The same pointer after the second call shows that the open window was reused and not
    // replaced by a new one.
    EXPECT_EQ(app.settingsWindow(), first);
    EXPECT_TRUE(first->isVisible());
}

// The settings window and the settings sheet end on the name and the version the update dialog states.
TEST(CorvandelleApp, TheSettingsFooterNamesTheVersionTheUpdateDialogStates)
{
    AppFixture f;
    f.markLookChosen();
    CorvandelleApp app(*f.context, ScreenFactory{});
    const QString version = app.updater().currentVersion();
    // With an empty version the footer would be compared with the bare name and could match while
    // stating no version at all.
    ASSERT_FALSE(version.isEmpty());
    app.openSettingsWindow();
    app.mainWindow()->show();
    f.settings->setShowSettings(true);
    settle();
    SettingsView* sheet = app.mainWindow()->root()->settingsSheet();
    ASSERT_NE(sheet, nullptr);
    for (SettingsView* view : {app.settingsWindow()->findChild<SettingsView*>(), sheet}) {
        ASSERT_NE(view, nullptr);
        // Flushed before the label is looked up, so that the footer read is the one from an
        // up-to-date view.
        view->flush();
        const auto* footer = view->findChild<kit::TextLabel*>(QStringLiteral("version"));
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text(), QStringLiteral("Tumbleward ") + version);
    }
}

TEST(CorvandelleApp, TheSettingsWindowClosesByItsKeysAndQuitsAsTheMainWindowDoes)
{
    AppFixture f;
    f.markLookChosen();
    CorvandelleApp app(*f.context, ScreenFactory{});
    // Called anew for each key, because the key before it has closed the window. The window is
    // made active explicitly since shortcuts are matched against the active window.
    const auto openActive = [&] {
        app.openSettingsWindow();
        QApplication::setActiveWindow(app.settingsWindow());
        settle();
        return app.settingsWindow();
    };
    const std::pair<int, Qt::KeyboardModifiers> closers[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                             {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : closers) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        // Closing may delete the window or just hide it. QPointer turns null on deletion, so the
        // check below can accept either outcome without touching a dead object.
        QPointer<SettingsWindow> window = openActive();
        QTest::keyClick(window, Qt::Key(key), modifiers);
        settle();
        EXPECT_TRUE(!window || !window->isVisible());
    }

    // The quit command reaches its action from the settings window (not quitting the test itself).
    QAction* quit = app.mainWindow()->findChild<QAction*>(QStringLiteral("quit"));
    ASSERT_NE(quit, nullptr);
    // Removes just the connections from this action to the application object. The shortcut still
    // triggers the action, which the counter below records.
    QObject::disconnect(quit, &QAction::triggered, qApp, nullptr);
    int quits = 0;
    QObject::connect(quit, &QAction::triggered, [&quits] { ++quits; });
    SettingsWindow* window = openActive();
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    // Exactly one: zero would mean the key never got from the settings window to the main window's
    // action, and two that it fired twice.
    EXPECT_EQ(quits, 1);
}

TEST(MainWindow, OpensAtItsDefaultSizeWithTheHomeScreensMinimum)
{
    AppFixture f;
    f.markLookChosen();
    ScreenFactory screens;
    MainWindow window(*f.context, screens);
    // Never taller than the display (the offscreen one may be short).
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    // boundedTo takes the smaller width and the smaller height separately: 900 x 1000 bounded to
    // 1280 x 800 gives 900 x 800. The size is read before show(), so the window system has had no
    // chance to alter it.
    EXPECT_EQ(window.size(),
              QSize(MainWindow::DEFAULT_WIDTH, MainWindow::DEFAULT_HEIGHT).boundedTo(available));
    EXPECT_GE(window.root()->minimumWidth(), 520);
    window.show();
    settle();
    apptest::saveScreen(window, QStringLiteral("app_main_window"));
}

TEST(MainWindow, DoesNotComeForwardOverTheWindowThePlayerIsUsing)
{
    AppFixture f;
    f.markLookChosen();
    ScreenFactory screens;
    MainWindow window(*f.context, screens);
    window.show();
    SettingsWindow settings(*f.context);
    settings.show();
    // Showing a window does not guarantee that it becomes active, so the settings window is
    // activated explicitly to set up the situation under test.
    QApplication::setActiveWindow(&settings);
    settle();
    window.activateIfFree();
    // Activation can arrive as a later event. Settling first means a main window that did come
    // forward would be seen by the check below.
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &settings);
}

} // namespace
