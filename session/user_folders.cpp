// The XDG base folders with relative settings ignored.
#include "session/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace user_folders {

namespace {

QString base(const char* variable, const char* fallbackUnderHome, QStandardPaths::StandardLocation location)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty() && QDir::isRelativePath(set))
        return QDir(QDir::homePath()).filePath(QLatin1String(fallbackUnderHome));
    return QStandardPaths::writableLocation(location);
}

} // namespace

QString data()
{
    return base("XDG_DATA_HOME", ".local/share", QStandardPaths::GenericDataLocation);
}

QString config()
{
    return base("XDG_CONFIG_HOME", ".config", QStandardPaths::GenericConfigLocation);
}

} // namespace user_folders
