// Qt's own widget blur (the exponential one its blur effect draws with), done in buffers kept from one
// blur to the next. Qt's version makes a halved copy and two turned copies of the picture on every call,
// which costs a blur over a moving screen more than the blurring; this one walks columns in place of
// turning the picture and gives the same pixels. A source that changed in a part is taken in again there
// alone, which spares the GUI thread a pass over a whole screen's pixels for each change under a card. A
// picture of a high-density screen is blurred at the size a screen of ratio 1 would blur it, whatever its
// device pixel ratio: the reach is the same on screen, and the work does not grow with the square of the
// ratio.
#pragma once

#include <QImage>

class QPainter;

namespace kit {

class ExpBlur {
  public:
    // Blurs `source` (premultiplied ARGB) by `radius` (in its device-independent pixels) and draws the
    // result with its top left at the painter's origin, as qt_blurImage does for a colour picture of
    // device pixel ratio 1.
    void draw(QPainter& painter, const QImage& source, qreal radius, bool quality);
    // The same in two steps, which may run on different threads: taking in the source (a quick copy, at
    // half size for a wide blur, and shrunk further by its device pixel ratio), then blurring and drawing
    // it over the source's device-independent size.
    void take(const QImage& source, qreal radius);
    // Taking in a source that differs from the one taken last only within `changed` (its device pixels):
    // only that part is taken in again. A source of another size is taken in whole.
    void takeChanged(const QImage& source, qreal radius, const QRect& changed);
    void finish(QPainter& painter, bool quality);
    // Source pixels taken in so far.
    qint64 takenPixels() const { return m_takenPixels; }

  private:
    QImage m_taken; // the source as taken in, shrunk
    QImage m_work;  // the picture being blurred: the taken source, blurred in place
    qint64 m_takenPixels = 0;
    int m_shrink = 1;   // source pixels to a side of one pixel of the work
    qreal m_radius = 0; // the blur's radius in the work's pixels
    qreal m_ratio = 1;  // the source's device pixel ratio
};

} // namespace kit
