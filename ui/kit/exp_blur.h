// Qt's own widget blur (the exponential one its blur effect draws with), done in buffers kept from one
// blur to the next. Qt's version makes a halved copy and two turned copies of the picture on every call,
// which costs a blur over a moving screen more than the blurring; this one walks columns in place of
// turning the picture and gives the same pixels.
#pragma once

#include <QImage>

class QPainter;

namespace kit {

class ExpBlur {
  public:
    // Blurs `source` (premultiplied ARGB) by `radius` and draws the result with its top left at the
    // painter's origin, as qt_blurImage does for a colour picture.
    void draw(QPainter& painter, const QImage& source, qreal radius, bool quality);
    // The same in two steps, which may run on different threads: taking in the source (a quick copy, at
    // half size for a wide blur), then blurring and drawing it.
    void take(const QImage& source, qreal radius);
    void finish(QPainter& painter, qreal radius, bool quality);

  private:
    QImage m_work; // the picture being blurred, halved when the blur is wide
    bool m_halved = false;
};

} // namespace kit
