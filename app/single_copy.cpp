// The lock of the running copy, where its socket lives, and the one-line
// exchange on it, read with a size cap and a deadline on both sides.
#include "app/single_copy.h"

#include "app/folder_lock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray SHOW = QByteArrayLiteral("show\n");
const QByteArray SHOWN = QByteArrayLiteral("shown\n");

// Qt's client keeps two bytes of the address for itself; the server's temporary
// name while it binds ("/XXXXXX/s" after the folder) is shorter than every name used here.
constexpr qsizetype MAX_SOCKET_PATH = sizeof(sockaddr_un::sun_path) - 2;

enum class Links { follow, refuse };

// A folder where nobody else can put a socket first, or replace ours.
bool onlyThePlayerCanAddTo(const QString& folder, Links links)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    const int found = links == Links::follow ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    return found == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The socket's place when it fits, else empty.
QString fitting(const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    return QFile::encodeName(path).size() <= MAX_SOCKET_PATH ? path : QString();
}

QString ownTemporaryFolder()
{
    return QDir::tempPath() + QStringLiteral("/corvandelle-") + QString::number(::geteuid());
}

int msLeft(const QDeadlineTimer& deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

void drop(QLocalSocket& peer)
{
    peer.abort();
    peer.deleteLater();
}

} // namespace

SingleCopy::SingleCopy(QString dataFolder, QObject* parent) : QObject(parent), m_folder(std::move(dataFolder))
{
}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::socketName() const
{
    const QByteArray folder = QDir(m_folder).absolutePath().toUtf8();
    return QStringLiteral("corvandelle-") +
           QString::fromLatin1(
               QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24)) +
           QStringLiteral(".socket");
}

QString SingleCopy::socketPath() const
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString inRuntime = fitting(runtime, socketName());
    if (QDir::isAbsolutePath(runtime) && !inRuntime.isEmpty() &&
        onlyThePlayerCanAddTo(runtime, Links::follow))
        return inRuntime;
    const QString data = QDir(m_folder).absolutePath();
    const QString inData = fitting(data, QLatin1String(SOCKET_FILE));
    if (!inData.isEmpty() && onlyThePlayerCanAddTo(data, Links::follow))
        return inData;
    // In the shared temporary folder only a real folder of our own will do, never a link.
    const QString inOwn = fitting(ownTemporaryFolder(), socketName());
    return !inOwn.isEmpty() && onlyThePlayerCanAddTo(ownTemporaryFolder(), Links::refuse) ? inOwn : QString();
}

bool SingleCopy::claim()
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<FolderLock>(QDir(m_folder).filePath(QLatin1String(LOCK_FILE)));
    switch (m_lock->take()) {
    case FolderLock::Outcome::heldByAnother:
        m_lock.reset();
        return false;
    case FolderLock::Outcome::cannotBeMade:
        // A folder where no lock can be made is mostly one no copy can save in: this
        // start goes on, and the store tells the player what it cannot keep.
        m_lock.reset();
        return true;
    case FolderLock::Outcome::taken:
        listen();
        return true;
    }
    return true;
}

void SingleCopy::listen()
{
    QString path = socketPath();
    if (path.isEmpty()) {
        ::mkdir(QFile::encodeName(ownTemporaryFolder()).constData(), 0700);
        path = socketPath();
    }
    if (path.isEmpty())
        return; // a later start then says that the game is already running
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path); // one a killed copy left: the lock says no copy listens there now
    m_server->listen(path);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleCopy::answer);
}

void SingleCopy::answer()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        // Only the request is ever held, and the whole exchange has one deadline:
        // a peer that says too much, or says it too slowly, is dropped.
        peer->setReadBufferSize(SHOW.size());
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(*peer); });
        QTimer::singleShot(DEADLINE_MS, peer, [peer] { drop(*peer); });
    }
}

void SingleCopy::readRequest(QLocalSocket& peer)
{
    if (peer.bytesAvailable() < SHOW.size())
        return;
    if (peer.read(SHOW.size()) != SHOW) {
        drop(peer);
        return;
    }
    Q_EMIT showRequested();
    peer.write(SHOWN);
    peer.disconnectFromServer();
}

bool SingleCopy::askRunningCopyToShow(int waitMs) const
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // Only the answer is ever held, within one deadline: whatever answers here may be no copy of the game.
    socket.setReadBufferSize(SHOWN.size());
    socket.connectToServer(path);
    if (!socket.waitForConnected(msLeft(deadline)))
        return false;
    socket.write(SHOW);
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(msLeft(deadline)))
        return false;
    QByteArray reply;
    do
        reply += socket.read(SHOWN.size() - reply.size());
    while (reply.size() < SHOWN.size() && socket.waitForReadyRead(msLeft(deadline)));
    return reply == SHOWN;
}
