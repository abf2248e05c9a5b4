// One running copy per player data folder: a second start of the real program,
// as a child process, brings the running copy to the front and leaves without
// opening the store, or says that the game is already running when the running
// copy cannot be reached; once the first copy is gone the folder is free, and a
// folder where no lock can be made does not keep the game from starting.
#include "app/single_copy.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program started on the player data under home, in German.
void startSecondCopy(QProcess& child, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("CORVANDELLE_SILENT"), QStringLiteral("app_tests"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(CORVANDELLE_EXECUTABLE), {});
    ASSERT_TRUE(child.waitForStarted());
}

QString dataFolder(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral("data/Corvandelle"));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(SingleCopy, ASecondStartBringsTheRunningCopyToTheFrontAndLeavesTheStoreAlone)
{
    QTemporaryDir home;
    SingleCopy running(dataFolder(home));
    ASSERT_TRUE(running.claim());
    QSignalSpy shown(&running, &SingleCopy::showRequested);
    QProcess second;
    QSignalSpy finished(&second, &QProcess::finished);
    startSecondCopy(second, home);
    ASSERT_TRUE(finished.wait(30000)) << second.readAllStandardError().constData();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(filesIn(dataFolder(home)), QStringList{QLatin1String(SingleCopy::LOCK_FILE)});
}

TEST(SingleCopy, WhenTheRunningCopyCannotBeReachedTheSecondStartSaysSoAndTouchesNothing)
{
    QTemporaryDir home;
    QDir().mkpath(dataFolder(home));
    // A copy that holds the folder but does not answer.
    QLockFile held(QDir(dataFolder(home)).filePath(QLatin1String(SingleCopy::LOCK_FILE)));
    ASSERT_TRUE(held.tryLock(0));
    QProcess second;
    startSecondCopy(second, home);
    second.setReadChannel(QProcess::StandardError);
    const QByteArray text = QString::fromUtf8("Das Spiel läuft bereits.").toUtf8();
    QByteArray said;
    while (!said.contains(text) && second.waitForReadyRead(30000))
        said += second.readAllStandardError();
    second.kill();
    second.waitForFinished(10000);
    EXPECT_TRUE(said.contains(text)) << said.constData();
    EXPECT_EQ(filesIn(dataFolder(home)), QStringList{QLatin1String(SingleCopy::LOCK_FILE)});
}

TEST(SingleCopy, TheFolderIsFreeOnceTheRunningCopyIsGone)
{
    QTemporaryDir home;
    {
        SingleCopy first(dataFolder(home));
        ASSERT_TRUE(first.claim());
        EXPECT_FALSE(SingleCopy(dataFolder(home)).claim());
    }
    SingleCopy next(dataFolder(home));
    EXPECT_TRUE(next.claim());
}

TEST(SingleCopy, AFolderWhereNoLockCanBeMadeDoesNotStopTheStart)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QFile blocker(dataFolder(home)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(SingleCopy(dataFolder(home)).claim());
}
