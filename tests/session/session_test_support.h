// Helpers shared by the session tests: a Qt application object for tests that
// need an event loop, a wait for a condition that work on the event loop or on
// another thread makes true, a sound engine over the recording backend with its
// sounds loaded, and re-running this test program as a child process (a fresh
// process is the only way to test a restart or a locale).
#pragma once

#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace session_test {

inline QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "session_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *instance;
}

// A generous bound for what a test waits for in real time (a decoder, a pool
// thread, a timer on the event loop); never a measurement, so a machine with
// every core busy only takes longer.
inline constexpr int WAIT_CAP_MS = 30000;

// Turns the event loop until `done` holds; false when it never did within the cap.
inline bool waitUntil(const std::function<bool()>& done, int capMs = WAIT_CAP_MS)
{
    return QTest::qWaitFor(done, capMs);
}

// A sound engine whose plain sounds (empty files in `folder`/sounds) are
// loaded, so every effect reaches the recording backend from the first call on.
inline std::unique_ptr<SoundEngine> loadedSoundEngine(AppSettings& settings, VirtualScheduler& clock,
                                                      RecordingAudioBackend& audio, const QString& folder)
{
    audio.allowAll();
    QDir(folder).mkpath(QStringLiteral("sounds"));
    for (const QString& name : SoundEngine::soundNames()) {
        if (name.endsWith(QStringLiteral("_b")) || name.endsWith(QStringLiteral("_m")) ||
            name.endsWith(QStringLiteral("_w")))
            continue; // plain sounds only, whatever the look
        QFile file(folder + QStringLiteral("/sounds/") + name + QStringLiteral(".wav"));
        file.open(QIODevice::WriteOnly);
    }
    auto sound = std::make_unique<SoundEngine>(settings, clock, audio, std::vector<QString>{folder});
    sound->play(SoundEffect::tap); // starts the load, which the next turn of the clock finishes
    clock.advance(0);
    audio.clearEvents();
    return sound;
}

inline QString selfPath()
{
    // Outside a QCoreApplication the program path comes from /proc.
    return QStringLiteral("/proc/self/exe");
}

struct ChildResult {
    int exitCode = -1;
    QString output;
};

// Runs one (usually disabled) test of this program in a child process with
// extra environment variables; a variable set to an empty QString is removed.
inline ChildResult runChildTest(const QString& testName, const QList<QPair<QString, QString>>& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env) {
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFileInfo(selfPath()).canonicalFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                            QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForFinished(WAIT_CAP_MS))
        return {};
    ChildResult result{child.exitCode(), QString::fromLocal8Bit(child.readAll())};
    // A filter that matched nothing would pass silently.
    if (!result.output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        result.exitCode = result.exitCode == 0 ? -2 : result.exitCode;
    return result;
}

} // namespace session_test
