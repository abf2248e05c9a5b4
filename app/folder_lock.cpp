// Taking and letting go of the lock file with flock on a descriptor that
// never follows a link and never reaches a child process.
#include "app/folder_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path changed under us (another start made or cleared it): look again.
constexpr int LOOK_AGAIN = -2;
constexpr int ATTEMPTS = 4;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int openExisting(const QByteArray& path)
{
    // Non-blocking, so a pipe put in its place cannot hold the start; read-only where
    // nothing may be written, as the lock needs no write.
    int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP ? LOOK_AGAIN : -1;
    return fd;
}

} // namespace

FolderLock::FolderLock(QString path) : m_path(std::move(path)) {}

FolderLock::~FolderLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so a later start never locks a file on its way out.
    if (stillAtPath())
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

FolderLock::Outcome FolderLock::take()
{
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const int fd = openLockFile();
        if (fd == LOOK_AGAIN)
            continue;
        if (fd < 0)
            return Outcome::cannotBeMade;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Outcome::heldByAnother : Outcome::cannotBeMade;
        }
        m_fd = fd;
        // The copy that held it may have removed it as it let go: only the file at the path counts.
        if (stillAtPath()) {
            writeOwner();
            return Outcome::taken;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    return Outcome::cannotBeMade;
}

// A descriptor of the regular file at the path, LOOK_AGAIN, or -1 when no lock can be made here.
int FolderLock::openLockFile()
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return -1;
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd >= 0 ? fd : errno == EEXIST ? LOOK_AGAIN : -1;
    }
    // A link is never followed: it goes, and whatever it points at stays as it was.
    if (S_ISLNK(st.st_mode))
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? LOOK_AGAIN : -1;
    // An empty folder holds nothing of anyone's; one with contents is left alone.
    if (S_ISDIR(st.st_mode))
        return ::rmdir(path.constData()) == 0 || errno == ENOENT ? LOOK_AGAIN : -1;
    if (!S_ISREG(st.st_mode))
        return -1;
    return openExisting(path);
}

bool FolderLock::stillAtPath() const
{
    struct stat held {};
    struct stat atPath {};
    return ::fstat(m_fd, &held) == 0 && S_ISREG(held.st_mode) &&
           ::lstat(QFile::encodeName(m_path).constData(), &atPath) == 0 && sameFile(held, atPath);
}

void FolderLock::writeOwner() const
{
    // Best effort: on a full disk or a read-only file the lock holds all the same.
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(m_fd, 0) != 0)
        return;
    [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, owner.constData(), size_t(owner.size()), 0);
}
