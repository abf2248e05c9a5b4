// The two caching loaders every picture of the interface goes through:
// backgroundImage for screen and chapter art ("bg_" + name, jpg) and
// bundleImage for everything else (wood textures, the sky, the mascot).
// A picture is decoded once and kept while it is in use; a missing or
// unreadable file is not remembered, so a later call looks again, but it is
// told once on stderr (a missing bundle picture is not: those are optional,
// painted when absent). Screen art
// is large (a few megabytes a picture), so once the screens that showed it
// are gone and none asks for it again, it is given back.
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
    // Whether a picture that is in none of the folders is a fault worth telling.
    enum class Missing { told, quiet };
    explicit PictureLoader(QStringList folders, Missing missing = Missing::told);

    // The picture `file` (name with extension), cached under `key`.
    std::optional<QImage> load(const QString& key, const QString& file);

    void setFolders(QStringList folders) { m_folders = std::move(folders); }
    // Drops every decoded picture, for checks that compare a screen with and without them.
    void forget() { m_cache.clear(); }
    // Drops each picture that nothing outside the cache holds and that nobody asked for since the
    // previous call. A screen still shown holds its picture or asks for it when it paints; one that
    // went since has given its pictures back, and a screen that comes back soon finds them still here.
    void releaseUnused();
    int fileReads() const { return m_reads; }
    bool cached(const QString& key) const { return m_cache.contains(key); }

  private:
    struct Kept {
        QImage image;
        bool asked = true;
    };
    QString locate(const QString& file) const;

    QStringList m_folders;
    Missing m_missing;
    QHash<QString, Kept> m_cache;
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

// Once control is back in the event loop, lets the screen art go that no screen uses any more (see
// releaseUnused). Called when a screen goes; calls before that moment come to one release.
void releaseUnusedScreenArt();

} // namespace theme
