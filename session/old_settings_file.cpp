// The line-by-line reading of an old settings file for the one-time import.
#include "session/old_settings_file.h"

#include "session/user_folders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace old_settings_file {
namespace {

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
    QFile file(filePath);
    QTemporaryDir scratch;
    if (!file.open(QIODevice::ReadOnly) || !scratch.isValid())
        return out;
    QByteArray group = "[General]";
    int n = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (isGroupHeader(line))
            group = line;
        // A fresh file per line: QSettings caches what it read by file name.
        else if (line.contains('=') && !line.startsWith(';') && !line.startsWith('['))
            readLine(scratch.filePath(QString::number(n++)), group, line, out);
    }
    return out;
}

QString defaultFilePath()
{
    return QDir(user_folders::config())
        .filePath(QLatin1String(ORGANIZATION) + QLatin1Char('/') + QLatin1String(APPLICATION) +
                  QLatin1String(".conf"));
}

} // namespace old_settings_file
