// The localized root: a rebuild after the event that changed the language or
// look, none for an unchanged identity, and the settings sheet that survives a
// rebuild — in the main window only, never inside the settings window.
#include "app/localized_root.h"
#include "app/settings_window.h"
#include "app_fixture.h"
#include "session/localization.h"
#include "ui/settings/settings_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

TEST(LocalizedRoot, RebuildsAfterTheEventWhenTheLanguageOrLookChanges)
{
    AppFixture f;
    int built = 0;
    LocalizedRoot root(
        *f.context,
        [&](QWidget* p) {
            ++built;
            return new QWidget(p);
        },
        LocalizedRoot::SettingsSheet::none);
    EXPECT_EQ(root.identity(), QStringLiteral("enyoung"));
    QWidget* first = root.content();
    f.settings->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(root.content(), first); // not inside the handler that changed it
    EXPECT_EQ(built, 1);
    settle();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(root.identity(), QStringLiteral("deyoung"));
    f.settings->setLanguage(QStringLiteral("de")); // the same value again
    f.settings->chooseLook(Look::young);
    settle();
    EXPECT_EQ(built, 2);
    f.settings->chooseLook(Look::seniors);
    settle();
    EXPECT_EQ(built, 3);
}

TEST(LocalizedRoot, TheSettingsSheetFollowsTheFlagAndStaysUpAcrossARebuild)
{
    AppFixture f;
    LocalizedRoot root(
        *f.context, [](QWidget* p) { return new QWidget(p); }, LocalizedRoot::SettingsSheet::shown);
    root.resize(760, 900);
    root.show();
    EXPECT_EQ(root.settingsSheet(), nullptr);
    f.settings->setShowSettings(true);
    ASSERT_NE(root.settingsSheet(), nullptr);
    SettingsView* sheet = root.settingsSheet();
    f.settings->setLanguage(QStringLiteral("ja"));
    settle();
    EXPECT_EQ(root.settingsSheet(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    apptest::saveScreen(root, QStringLiteral("app_settings_sheet_ja"));
    sheet->flush();
    sheet->findChild<QAbstractButton*>(QStringLiteral("done"))->click();
    EXPECT_FALSE(f.settings->showSettings());
    settle();
    EXPECT_EQ(root.settingsSheet(), nullptr);
}

// The sheet stays up across a change of language; a screen reader names it by its title in the language
// it now shows, not the one it opened in.
TEST(LocalizedRoot, TheSettingsSheetIsNamedForReadersInTheLanguageItShows)
{
    AppFixture f;
    LocalizedRoot root(
        *f.context, [](QWidget* p) { return new QWidget(p); }, LocalizedRoot::SettingsSheet::shown);
    root.resize(760, 900);
    root.show();
    f.settings->setShowSettings(true);
    ASSERT_NE(root.settingsSheet(), nullptr);
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(root.settingsSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->role(), QAccessible::Dialog);
    EXPECT_EQ(sheet->text(QAccessible::Name), QStringLiteral("Settings"));
    f.settings->setLanguage(QStringLiteral("de"));
    settle();
    root.settingsSheet()->flush();
    const QString title = l10n::qtr("settings");
    EXPECT_NE(title, QStringLiteral("Settings"));
    EXPECT_EQ(sheet->text(QAccessible::Name), title);
}

TEST(LocalizedRoot, TheSettingsWindowOpensNoSheetOverItself)
{
    AppFixture f;
    SettingsWindow window(*f.context);
    window.show();
    f.settings->setShowSettings(true);
    settle();
    EXPECT_EQ(window.root()->settingsSheet(), nullptr);
    EXPECT_EQ(window.findChildren<SettingsView*>().size(), 1);
    EXPECT_EQ(window.size(), QSize(SettingsWindow::WIDTH, SettingsWindow::HEIGHT));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("done")), nullptr);
    apptest::saveScreen(window, QStringLiteral("app_settings_window"));
}

} // namespace
