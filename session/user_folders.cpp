// The XDG base folders with relative settings and undecodable names ignored.
#include "session/user_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

namespace user_folders {

namespace {

void tellOnce(const char* variable)
{
    static QMutex mutex;
    static QSet<QByteArray> told;
    const QMutexLocker lock(&mutex);
    if (told.contains(variable))
        return;
    told.insert(variable);
    qWarning().noquote() << QLatin1String(variable) +
                                QStringLiteral(" is not a name this program can use as it is (not UTF-8); "
                                               "it is ignored, as a relative one would be");
}

QString base(const char* variable, const char* fallbackUnderHome)
{
    const QByteArray set = qgetenv(variable);
    const QString decoded = QFile::decodeName(set);
    // Qt passes file names down as the encoding of their text: only a name that
    // encodes back to the same bytes reaches the folder the variable names.
    const bool usable = QFile::encodeName(decoded) == set;
    if (!usable)
        tellOnce(variable);
    if (set.isEmpty() || !usable || QDir::isRelativePath(decoded))
        return QDir(QDir::homePath()).filePath(QLatin1String(fallbackUnderHome));
    return QDir::cleanPath(decoded);
}

} // namespace

QString data()
{
    return base("XDG_DATA_HOME", ".local/share");
}

QString config()
{
    return base("XDG_CONFIG_HOME", ".config");
}

} // namespace user_folders
