// Shared helpers of the interface tests: a scoped look, swatch images saved
// for review, and pixel probes.
#pragma once

#include "session/look.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

namespace uitest {

// Sets the look for one scope and restores the previous one.
class LookScope {
  public:
    explicit LookScope(Look look) : m_previous(currentLook()) { setCurrentLook(look); }
    ~LookScope() { setCurrentLook(m_previous); }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

  private:
    Look m_previous;
};

inline QString lookName(Look look)
{
    const auto raw = looks::rawValue(look);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

inline QImage canvas(int w, int h, QColor fill = QColor(40, 44, 60))
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Saves a swatch under the build's screens folder for a person to look at.
inline void saveScreen(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(CORVANDELLE_SCREENS_DIR));
    image.save(QStringLiteral(CORVANDELLE_SCREENS_DIR "/") + name + QStringLiteral(".png"));
}

inline int alphaAt(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y));
}

} // namespace uitest
