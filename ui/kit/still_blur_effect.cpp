// The blur, done again only for a changed source.
#include "ui/kit/still_blur_effect.h"

#include "ui/kit/text_observed.h"

#include <QPainter>

namespace kit {
namespace {

// Room around the source in case the blur draws past its padded edge.
constexpr int ROOM = 8;

} // namespace

StillBlurEffect::StillBlurEffect(QObject* parent) : QGraphicsBlurEffect(parent) {}

void StillBlurEffect::draw(QPainter* painter)
{
    // A check of the screen's texts sees each text once: the widget is rendered a single time then.
    if (blurRadius() < 1 || painter->worldTransform().type() > QTransform::TxTranslate || textsObserved())
        return QGraphicsBlurEffect::draw(painter);
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    if (source.devicePixelRatio() != 1)
        return QGraphicsBlurEffect::draw(painter);
    const QImage image = source.toImage();
    if (image != m_source || offset != m_offset || m_blurred.isNull()) {
        m_blurred = QPixmap(source.size() + QSize(2 * ROOM, 2 * ROOM));
        m_blurred.fill(Qt::transparent);
        QPainter p(&m_blurred);
        p.translate(ROOM - offset.x(), ROOM - offset.y());
        QGraphicsBlurEffect::draw(&p);
        p.end();
        m_source = image;
        m_offset = offset;
        ++m_blurs;
    }
    painter->drawPixmap(offset - QPoint(ROOM, ROOM), m_blurred);
}

} // namespace kit
