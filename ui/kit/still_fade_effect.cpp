// The fade that renders its widget only when the widget has changed.
#include "ui/kit/still_fade_effect.h"

#include "ui/kit/paint_bands.h"
#include "ui/kit/text_observed.h"

#include <QImage>
#include <QPainter>

namespace kit {

namespace {

// The pixels of the fade that ended last, kept for the next fade to render into their memory: at most one
// card's picture (about 5 MB at pixel ratio 2).
QImage& lastPicture()
{
    static QImage kept;
    return kept;
}

} // namespace

StillFadeEffect::StillFadeEffect(QObject* parent) : QGraphicsOpacityEffect(parent) {}

StillFadeEffect::~StillFadeEffect()
{
    // The image shares the picture's pixels.
    if (!m_kept.isNull())
        lastPicture() = m_kept.toImage();
}

// The source hands out its rendering and also files it in Qt's pixmap cache, from where it drops it as
// soon as the widget or anything inside it marks itself for repaint or is placed again (the fade's own
// repaints excepted).
// The kept picture shares its pixels with that filed copy while the copy stands, so a picture no longer
// shared is out of date. A copy dropped for any other reason (the cache full or cleared) only costs a
// render.
bool StillFadeEffect::keptIsCurrent(const QPainter& painter) const
{
    return !m_kept.isNull() && !m_kept.isDetached() &&
           m_kept.devicePixelRatio() == painter.device()->devicePixelRatio();
}

void StillFadeEffect::draw(QPainter* painter)
{
    // A check of the screen's texts sees each text as it is drawn; a scaled painter wants a picture of
    // its own scale; at either end of the fade the plain effect draws nothing or the widget itself.
    if (textsObserved() || painter->worldTransform().type() > QTransform::TxTranslate || opacity() >= 1.0 ||
        opacity() <= 0.0) {
        m_kept = QPixmap();
        QGraphicsOpacityEffect::draw(painter);
        return;
    }
    if (!keptIsCurrent(*painter)) {
        // Both given back just before the render asks for a picture of their size, which then takes their
        // memory.
        m_kept = QPixmap();
        lastPicture() = QImage();
        m_kept = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::NoPad);
        ++m_renders;
    }
    if (m_kept.isNull())
        return;
    painter->save();
    painter->setOpacity(opacity());
    // In bands: a faded picture laid at once would be shared out among the raster engine's workers.
    paintShapeInBands(*painter, QRectF(m_offset, m_kept.deviceIndependentSize()),
                      [this, painter] { painter->drawPixmap(m_offset, m_kept); });
    painter->restore();
}

} // namespace kit
