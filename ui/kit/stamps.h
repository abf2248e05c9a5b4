// Small drawings kept as pictures within a byte budget and laid on whole device pixels. An effect that
// draws a wide antialiased shape on every frame (a ring growing, a badge springing up) has each fill shared
// out among the raster engine's worker threads, and waiting for them costs the frame far more than the
// fill; drawn once per step of its motion and then copied, it costs a copy.
#pragma once

#include <QCache>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace kit {

class Stamps {
  public:
    explicit Stamps(int kilobytes) : m_pictures(kilobytes) {}
    // The picture `draw` paints into a box of `size()` (painter units, its own coordinates from the box's
    // corner) at `scale` device pixels a unit; `key` names what it draws, not the scale. The box is
    // measured only when the picture is drawn.
    QImage picture(const QString& key, qreal scale, const std::function<QSizeF()>& size,
                   const std::function<void(QPainter&)>& draw);
    int renders() const { return m_renders; }

    // Lays `picture` with its middle at `centre`, on the device's whole pixels, so it is copied rather than
    // resampled.
    static void layCentred(QPainter& painter, const QImage& picture, QPointF centre);

  private:
    QCache<QString, QImage> m_pictures;
    int m_renders = 0;
};

} // namespace kit
