// A widget's painted face kept as an image: the drawing runs again only when
// the face's key (what it shows), its size, the look or the device scale
// changes, and every other repaint is one image blit. The glossy bodies,
// shadows and outlined text of the HUD are costly to draw and rarely change.
#pragma once

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <functional>

class QPainter;

namespace kit {

class FaceCache {
  public:
    // Paints `draw` (in the painter's coordinates, covering `rect`) through the cache. Faces given a
    // `shared` key (everything they show, whichever widget shows them) share their pictures across widgets
    // for a while: a card built again shows the buttons drawn for the last one at once.
    void paint(QPainter& painter, const QRectF& rect, const QString& key,
               const std::function<void(QPainter&)>& draw, const QString& shared = {});
    // The same for a face that changes in places, such as a board's cells: while only `content` differs
    // from the kept face's, `changed(keptContent)` names where (in the painter's coordinates) it differs,
    // and the face is drawn again there alone, `draw` running under a clip of that part.
    void paintChanging(QPainter& painter, const QRectF& rect, const QString& key, const QString& content,
                       const std::function<QRegion(const QString& keptContent)>& changed,
                       const std::function<void(QPainter&)>& draw);
    // The face of a control at rest, kept as it shows at the painter's opacity: drawn faded part by part and
    // laid down whole, which gives the pixels drawing it straight would. `shared` names everything the face
    // shows; it is drawn again when that or the opacity changes. On a moved or scaled painter (a pressed
    // button) and while a check of the screen's texts looks on, it is drawn straight.
    void paintAtRest(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw,
                     const QString& shared = {});
    // That face drawn ahead at `opacity` for a device of `deviceRatio`, kept here and shared: the frame that
    // first shows it only lays it down.
    void drawAtRestAhead(qreal deviceRatio, qreal opacity, const QRectF& rect,
                         const std::function<void(QPainter&)>& draw, const QString& shared = {});
    // A shared face drawn ahead, for a widget on a device of `deviceRatio` that will paint it over `rect`
    // with its painter untransformed: the frame that first shows it only lays it down.
    static void drawShared(qreal deviceRatio, const QRectF& rect, const QString& shared,
                           const std::function<void(QPainter&)>& draw);
    // Whether that face is kept (with caching off, every face counts as drawn: none is kept).
    static bool sharedDrawn(qreal deviceRatio, const QRectF& rect, const QString& shared);
    int renders() const { return m_renders; }
    // Drawings of a changed part alone.
    int partRenders() const { return m_partRenders; }
    // Whether a face kept for `painter` shows the very pixels drawing it straight would: the painter draws
    // in its widget's own coordinates, on the device's pixels. A face on a moved or scaled painter (a card
    // scaled to its window, a pressed button) is resampled, a little softer, and a face that picks its inks
    // by where it lies on the device may pick others.
    static bool fitsPixels(const QPainter& painter);

    // Off, every face is drawn straight onto the widget, so a check of the screen's texts sees each one
    // where it stands; on by default.
    static void setCaching(bool on);

  private:
    // Makes the kept face `key` at `scale`: a face kept already, one shared, or one drawn now.
    void prepare(const QRectF& rect, qreal scale, const QString& key,
                 const std::function<void(QPainter&)>& draw, const QString& shared);
    void render(const QRectF& rect, qreal scale, const std::function<void(QPainter&)>& draw);
    void renderPart(const QRectF& rect, const QRegion& part, const std::function<void(QPainter&)>& draw);

    QImage m_image;
    QString m_key;
    QString m_content;
    int m_renders = 0;
    int m_partRenders = 0;
};

} // namespace kit
