// Picture lookup in the resource folders and the two process-wide caches.
#include "ui/theme/pictures.h"

#include "session/content_problems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

namespace theme {

// Finds a picture on disk, decodes it and keeps it in a per-loader cache that hands out QImage
// copies sharing the same pixels. releaseUnused relies on that sharing: the reference count shows
// whether a copy is still alive elsewhere. Two static loaders serve the free functions at the end;
// only the background one is swept here, by a zero-delay timer that gathers several requests into
// one pass.
PictureLoader::PictureLoader(QStringList folders, Missing missing)
    : m_folders(std::move(folders)), m_missing(missing)
{
}

QString PictureLoader::locate(const QString& file) const
{
    for (const QString& folder : m_folders) {
        for (const QString& candidate : {folder + QStringLiteral("/images/") + file, folder + u'/' + file}) {
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

std::optional<QImage> PictureLoader::load(const QString& key, const QString& file)
{
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        // Spares the picture at the next releaseUnused even if the caller drops its copy at once.
        it->asked = true;
        return it->image;
    }
    const QString path = locate(file);
    if (path.isEmpty()) {
        if (m_missing == Missing::told)
            content_problems::tell(file, QStringLiteral("no such picture in ") +
                                             m_folders.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    // Counted before decoding, so a file that fails to decode adds to fileReads while a missing
    // one does not.
    ++m_reads;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        content_problems::tell(path,
                               QStringLiteral("cannot be decoded as a picture: ") + reader.errorString());
        return std::nullopt;
    }
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    // The entry starts with asked set, so a fresh picture outlives the first releaseUnused and can
    // go at the second if no copy remains and no load came between.
    m_cache.insert(key, Kept{image});
    return image;
}

void PictureLoader::releaseUnused()
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // Detached: the cache's copy is the only one, so no widget holds the picture.
        if (!it->asked && it->image.isDetached()) {
            // erase already returns the following entry, so only the other branch steps forward.
            it = m_cache.erase(it);
        } else {
            it->asked = false;
            ++it;
        }
    }
}

QStringList resourceFolders()
{
    QStringList folders;
    // applicationDirPath needs the application object; without it the list holds just the two
    // compiled-in folders.
    if (QCoreApplication::instance()) {
        const QString app = QCoreApplication::applicationDirPath();
        folders << app + QStringLiteral("/resources")
                << QDir::cleanPath(app + QStringLiteral("/" CORVANDELLE_DATA_FROM_BIN));
    }
    folders << QStringLiteral(CORVANDELLE_DATA_DIR) << QStringLiteral(CORVANDELLE_SOURCE_DIR "/resources");
    return folders;
}

PictureLoader& backgroundLoader()
{
    static PictureLoader loader(resourceFolders());
    return loader;
}

PictureLoader& bundleLoader()
{
    static PictureLoader loader(resourceFolders(), PictureLoader::Missing::quiet);
    return loader;
}

std::optional<QImage> backgroundImage(const QString& name)
{
    return backgroundLoader().load(name, QStringLiteral("bg_") + name + QStringLiteral(".jpg"));
}

std::optional<QImage> bundleImage(const QString& name, const QString& type)
{
    return bundleLoader().load(name, name + u'.' + type);
}

void releaseUnusedScreenArt()
{
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Cleared before the sweep, so a request made from here on schedules a new one.
        pending = false;
        backgroundLoader().releaseUnused();
    });
}

} // namespace theme
