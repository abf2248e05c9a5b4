// Helpers shared by the session tests: a Qt application object for tests that
// need an event loop, and re-running this test program as a child process
// (a fresh process is the only way to test a restart or a locale).
#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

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
    if (!child.waitForFinished(30000))
        return {};
    ChildResult result{child.exitCode(), QString::fromLocal8Bit(child.readAll())};
    // A filter that matched nothing would pass silently.
    if (!result.output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        result.exitCode = result.exitCode == 0 ? -2 : result.exitCode;
    return result;
}

} // namespace session_test
