// The lock file and the local socket of the running copy.
#include "app/single_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

constexpr char SHOW[] = "show\n";
constexpr char SHOWN[] = "shown\n";

} // namespace

SingleCopy::SingleCopy(QString dataFolder, QObject* parent) : QObject(parent), m_folder(std::move(dataFolder))
{
}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::serverName() const
{
    // Sockets live in one shared folder: the name stands for this data folder only.
    const QByteArray folder = QDir(m_folder).absolutePath().toUtf8();
    return QStringLiteral("corvandelle-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleCopy::claim()
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QLatin1String(LOCK_FILE)));
    // Never stale by age: a copy may run for days. A lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // A folder where no lock can be made is one no copy can write the store in:
        // this start goes on and tells the player what it finds.
        const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        return !heldByAnother;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName()); // one a killed copy left behind
    m_server->listen(serverName());
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleCopy::answer);
    return true;
}

void SingleCopy::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine(64) == SHOW) {
                Q_EMIT showRequested();
                socket->write(SHOWN);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleCopy::askRunningCopyToShow(int waitMs) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(SHOW);
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(waitMs))
            return false;
    }
    return socket.readLine(64) == SHOWN;
}
