// The two caching loaders every picture of the interface goes through:
// backgroundImage for screen and chapter art ("bg_" + name, jpg) and
// bundleImage for everything else (wood textures, the sky, the mascot).
// A picture is decoded once and kept for the run; a missing or unreadable
// file is not remembered, so a later call looks again.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace theme {

// One cache of decoded pictures found in an ordered list of folders. Each
// folder is searched in its images/ subfolder first, then itself.
class PictureLoader {
  public:
    explicit PictureLoader(QStringList folders);

    // The picture `file` (name with extension), cached under `key`.
    std::optional<QImage> load(const QString& key, const QString& file);

    void setFolders(QStringList folders) { m_folders = std::move(folders); }
    // Drops every decoded picture, for checks that compare a screen with and without them.
    void forget() { m_cache.clear(); }
    int fileReads() const { return m_reads; }
    bool cached(const QString& key) const { return m_cache.contains(key); }

  private:
    QString locate(const QString& file) const;

    QStringList m_folders;
    QHash<QString, QImage> m_cache;
    int m_reads = 0;
};

// The resource folders in the order they are searched: next to the
// executable, the installed data folder, the source tree's resources/.
QStringList resourceFolders();

PictureLoader& backgroundLoader();
PictureLoader& bundleLoader();

// "bg_" + name + ".jpg", cached under the bare name.
std::optional<QImage> backgroundImage(const QString& name);
// name + "." + type, cached under the name alone (the type is not part of the key).
std::optional<QImage> bundleImage(const QString& name, const QString& type);

} // namespace theme
