// The pixels a shown window holds, as its last repaint left them, for tests that compare them with a picture
// of the screen drawn anew. On a scaled screen Qt lays a new picture over the window's pixels for each
// repaint, so the picture is looked up at the moment of reading, never kept across repaints, and its
// rectangle is in the device's pixels.
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QWidget>

namespace uitest {

// The window's pixels under `place` (in the window's coordinates), as ARGB32 on the device's pixels; null
// where the platform keeps them out of reach.
inline QImage windowPixels(QWidget& window, const QRect& place)
{
    QBackingStore* store = window.backingStore();
    const auto* pixels = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (!pixels)
        return {};
    const qreal ratio = window.devicePixelRatioF();
    const QRect onDevice =
        QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio).toAlignedRect();
    QImage shown = pixels->copy(onDevice).convertToFormat(QImage::Format_ARGB32);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

// A picture of the window drawn anew under `place`, as ARGB32, to compare with windowPixels.
inline QImage drawnAnew(QWidget& window, const QRect& place)
{
    return window.grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace uitest
