// The line-by-line reading of an old settings file for the one-time import.
#include "session/old_settings_file.h"

#include "session/user_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace old_settings_file {
namespace {

void tell(const QString& filePath, const QString& problem)
{
    qWarning().noquote() << filePath + QStringLiteral(": ") + problem;
}

bool isRegularOfSaneSize(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_size <= MAX_FILE_BYTES;
}

// A descriptor of the regular file at the path, or -1. The path is looked at before it is
// opened, so a device or a pipe is never opened at all, and the open file is looked at again in
// case the path changed in between; O_NONBLOCK keeps even that open from waiting on a pipe.
int openRegularFile(const QString& filePath)
{
    const QByteArray path = QFile::encodeName(filePath);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno != ENOENT)
            tell(filePath, QStringLiteral("cannot be read; earlier settings not imported"));
        return -1;
    }
    if (!isRegularOfSaneSize(info)) {
        tell(filePath, S_ISREG(info.st_mode)
                           ? QStringLiteral("is too large for a settings file; earlier settings not imported")
                           : QStringLiteral("is not a regular file; earlier settings not imported"));
        return -1;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && isRegularOfSaneSize(info))
        return fd;
    if (fd >= 0)
        ::close(fd);
    tell(filePath, QStringLiteral("cannot be read; earlier settings not imported"));
    return -1;
}

// Hands each line to `take`, holding no more of a line than `room()` allows: a longer line
// streams by and is counted instead. Reads no more than MAX_FILE_BYTES, however the file grows.
int forEachLine(int fd, const std::function<std::int64_t()>& room,
                const std::function<void(const QByteArray&)>& take)
{
    QByteArray line;
    bool overlong = false;
    int dropped = 0;
    const auto endLine = [&] {
        if (overlong)
            ++dropped;
        else
            take(line);
        line.clear();
        overlong = false;
    };
    std::int64_t total = 0;
    char buffer[64 * 1024];
    while (total < MAX_FILE_BYTES) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += n;
        for (ssize_t begin = 0; begin < n;) {
            const char* newline =
                static_cast<const char*>(std::memchr(buffer + begin, '\n', size_t(n - begin)));
            const ssize_t end = newline ? newline - buffer : n;
            if (!overlong) {
                line.append(buffer + begin, end - begin);
                if (line.size() > room()) {
                    overlong = true;
                    line.clear();
                }
            }
            begin = end + 1;
            if (newline)
                endLine();
        }
    }
    if (!line.isEmpty() || overlong)
        endLine();
    return dropped;
}

// QSettings' own reading of one "key=value" line under its group header.
void readLine(const QString& scratch, const QByteArray& group, const QByteArray& line,
              std::vector<std::pair<QString, QVariant>>& out)
{
    QFile file(scratch);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(group + '\n' + line + '\n');
    file.close();
    const QSettings settings(scratch, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        out.emplace_back(key, settings.value(key));
}

bool isGroupHeader(const QByteArray& line)
{
    return line.startsWith('[') && line.endsWith(']');
}

} // namespace

std::vector<std::pair<QString, QVariant>> readEntries(const QString& filePath)
{
    std::vector<std::pair<QString, QVariant>> out;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return out;
    const int fd = openRegularFile(filePath);
    if (fd < 0)
        return out;
    QByteArray group = "[General]";
    int n = 0;
    std::int64_t taken = 0;
    const int dropped = forEachLine(
        fd, [&taken] { return MAX_IMPORT_BYTES - taken; },
        [&](const QByteArray& raw) {
            const QByteArray line = raw.trimmed();
            if (isGroupHeader(line)) {
                group = line;
            } else if (line.contains('=') && !line.startsWith(';') && !line.startsWith('[')) {
                // A fresh file per line: QSettings caches what it read by file name.
                readLine(scratch.filePath(QString::number(n++)), group, line, out);
                taken += raw.size();
            }
        });
    ::close(fd);
    if (dropped > 0)
        tell(filePath, QStringLiteral("%1 line(s) too long to import were left out").arg(dropped));
    return out;
}

QString defaultFilePath()
{
    return QDir(user_folders::config())
        .filePath(QLatin1String(ORGANIZATION) + QLatin1Char('/') + QLatin1String(APPLICATION) +
                  QLatin1String(".conf"));
}

} // namespace old_settings_file
