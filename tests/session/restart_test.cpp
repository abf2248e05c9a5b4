// Settings and progress survive a restart of the process on the real SQLite
// backend: one child process writes through the shared objects, a second one
// reads them back, both over a temporary per-user data folder.
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/language.h"
#include "session/old_settings_file.h"
#include "session/progress.h"
#include "session/sqlite_key_value_store.h"
#include "session_test_support.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Run twice in child processes by the test below, once per phase.
TEST(RestartChild, DISABLED_WriteOrRead)
{
    const QString phase = qEnvironmentVariable("CORVANDELLE_RESTART_PHASE");
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(dataHome.isEmpty());
    EXPECT_EQ(SqliteKeyValueStore::shared().filePath(),
              QDir(dataHome).filePath(QStringLiteral("Corvandelle/Tumbleward.sqlite")));
    // The import looks where earlier versions kept their settings.
    EXPECT_EQ(old_settings_file::defaultFilePath(),
              QSettings(QSettings::NativeFormat, QSettings::UserScope,
                        QString::fromLatin1(old_settings_file::ORGANIZATION),
                        QString::fromLatin1(old_settings_file::APPLICATION))
                  .fileName());
    AppSettings& settings = AppSettings::shared();
    Progress& progress = Progress::shared();
    BotSettings& bot = BotSettings::shared();
    if (phase == QLatin1String("write")) {
        settings.chooseLook(Look::seniors);
        settings.setSound(false);
        settings.setLanguage(QStringLiteral("ko"));
        bot.setSpeed(BotSettings::Speed::fast);
        bot.setOn(true);
        progress.recordWin(7, 3, 12, 33.5);
        progress.buy(Booster::hammer); // 100 coins are not enough: nothing changes
        progress.recordAdventure(1, 2);
        return; // no shutdown step: everything is on disk already
    }
    ASSERT_EQ(phase, QStringLiteral("read"));
    EXPECT_EQ(settings.look(), Look::seniors);
    EXPECT_EQ(currentLook(), Look::seniors);
    EXPECT_FALSE(settings.sound());
    EXPECT_TRUE(settings.calm());
    EXPECT_EQ(settings.skill(), AppSettings::Skill::gentle);
    EXPECT_EQ(settings.language(), QStringLiteral("ko"));
    EXPECT_EQ(currentLanguage(), "ko");
    EXPECT_EQ(bot.speed(), BotSettings::Speed::fast);
    EXPECT_FALSE(bot.isOn());
    EXPECT_EQ(progress.data().stars.at(7), 3);
    EXPECT_EQ(progress.data().bestTime.at(7), 33.5);
    EXPECT_EQ(progress.count(Booster::hammer), 2);
    EXPECT_EQ(progress.adventureStars(1), 2);
    EXPECT_EQ(progress.data().coins, 160);
}

TEST(Restart, SettingsAndProgressSurviveARestart)
{
    QTemporaryDir home;
    const QString configHome = home.filePath(QStringLiteral("config"));
    const QString dataHome = home.filePath(QStringLiteral("data"));
    for (const char* phase : {"write", "read"}) {
        const auto result =
            session_test::runChildTest(QStringLiteral("RestartChild.DISABLED_WriteOrRead"),
                                       {{QStringLiteral("XDG_CONFIG_HOME"), configHome},
                                        {QStringLiteral("XDG_DATA_HOME"), dataHome},
                                        {QStringLiteral("HOME"), home.path()},
                                        {QStringLiteral("CORVANDELLE_RESTART_PHASE"), QLatin1String(phase)},
                                        {QStringLiteral("CORVANDELLE_SILENT"), QString()}});
        ASSERT_EQ(result.exitCode, 0) << phase << "\n" << result.output.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(dataHome).filePath(QStringLiteral("Corvandelle/Tumbleward.sqlite"))));
}
