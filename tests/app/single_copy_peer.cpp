// Another process on the player's account, for the single-copy tests:
//   hold <data folder>   a running copy: holds the folder and answers on its socket;
//   slow <data folder>   holds the folder and answers a caller one byte a second;
//   flood <data folder>  holds the folder and answers a caller without end.
// It prints "ready" once it listens, "shown" for each request it answers, and
// for the hostile answers "hung up after N" when the caller leaves, or "done N"
// when it said all it had, N being the bytes that left it.
#include "app/folder_lock.h"
#include "app/single_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

constexpr qint64 FLOOD_BYTES = qint64(64) << 20;
constexpr qint64 FLOOD_CHUNK = 64 * 1024;

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

int hold(const QString& folder)
{
    SingleCopy copy(folder);
    if (!copy.claim()) {
        say("refused");
        return 1;
    }
    QObject::connect(&copy, &SingleCopy::showRequested, [] { say("shown"); });
    say("ready");
    return QCoreApplication::exec();
}

// Reports once how the exchange with a caller ended.
struct Tally {
    qint64 sent = 0;
    bool told = false;
    void end(const char* how)
    {
        if (!std::exchange(told, true))
            say(how + QByteArray(" ") + QByteArray::number(sent));
    }
};

void answerSlowly(QLocalSocket* caller, Tally* tally)
{
    static const QByteArray reply = QByteArrayLiteral("shown\n");
    auto* tick = new QTimer(caller);
    tick->setTimerType(Qt::PreciseTimer);
    const auto next = [caller, tally, tick] {
        if (caller->state() != QLocalSocket::ConnectedState)
            return;
        if (tally->sent == reply.size()) {
            tick->stop();
            tally->end("done");
            return;
        }
        caller->write(reply.mid(tally->sent++, 1));
    };
    QObject::connect(tick, &QTimer::timeout, caller, next);
    next();
    tick->start(1000);
}

void answerWithoutEnd(QLocalSocket* caller, Tally* tally)
{
    const QByteArray chunk(FLOOD_CHUNK, 'x');
    QObject::connect(caller, &QLocalSocket::bytesWritten, caller, [caller, tally, chunk](qint64 bytes) {
        tally->sent += bytes;
        if (tally->sent >= FLOOD_BYTES)
            tally->end("done");
        else if (caller->bytesToWrite() == 0)
            caller->write(chunk);
    });
    caller->write(chunk);
}

int answerBadly(const QString& folder, bool slow)
{
    FolderLock lock(QDir(folder).filePath(QLatin1String(SingleCopy::LOCK_FILE)));
    const QString path = SingleCopy(folder).socketPath();
    QLocalServer server;
    QLocalServer::removeServer(path);
    if (lock.take() != FolderLock::Outcome::taken || !server.listen(path)) {
        say("refused");
        return 1;
    }
    QObject::connect(&server, &QLocalServer::newConnection, [&server, slow] {
        QLocalSocket* caller = server.nextPendingConnection();
        auto* tally = new Tally;
        QObject::connect(caller, &QObject::destroyed, [tally] { delete tally; });
        QObject::connect(caller, &QLocalSocket::disconnected, caller,
                         [tally] { tally->end("hung up after"); });
        slow ? answerSlowly(caller, tally) : answerWithoutEnd(caller, tally);
    });
    say("ready");
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    QDir().mkpath(args[2]);
    if (args[1] == QLatin1String("hold"))
        return hold(args[2]);
    return answerBadly(args[2], args[1] == QLatin1String("slow"));
}
