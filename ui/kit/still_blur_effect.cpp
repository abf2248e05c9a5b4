// The blur, done again only for a changed part of the source.
#include "ui/kit/still_blur_effect.h"

#include "ui/kit/text_observed.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace kit {
namespace {

// Room around the source in case the blur draws past its padded edge.
constexpr int ROOM = 8;

// The part of the window being repainted, in the painter's logical coordinates; the whole `area` when
// the painter does not say.
QRect repaintedPart(const QPainter& painter, const QRect& area)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion clip = engine ? engine->systemClip() : QRegion();
    if (clip.isEmpty())
        return area;
    return painter.deviceTransform().inverted().mapRect(clip.boundingRect()).intersected(area);
}

// Copies `rect` of `from` into `to`, both of one size and 32-bit format.
void copyRect(const QImage& from, QImage& to, const QRect& rect)
{
    const auto bytes = std::size_t(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(to.scanLine(y) + std::size_t(rect.left()) * 4, from.constScanLine(y) + rect.left() * 4,
                    bytes);
}

bool sameRect(const QImage& a, const QImage& b, const QRect& rect)
{
    const auto bytes = std::size_t(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (std::memcmp(a.constScanLine(y) + rect.left() * 4, b.constScanLine(y) + rect.left() * 4, bytes))
            return false;
    }
    return true;
}

} // namespace

StillBlurEffect::StillBlurEffect(QWidget* widget) : QGraphicsBlurEffect(widget)
{
    // Switched off, the screen under it goes on changing: the kept pictures are dropped, not kept stale.
    connect(this, &QGraphicsEffect::enabledChanged, this, [this](bool on) {
        if (!on)
            release();
    });
}

void StillBlurEffect::release()
{
    m_area = {};
    m_source = {};
    m_before = {};
    m_blurred = {};
}

QWidget* StillBlurEffect::ownWidget() const
{
    auto* widget = qobject_cast<QWidget*>(parent());
    return widget && widget->graphicsEffect() == this ? widget : nullptr;
}

void StillBlurEffect::draw(QPainter* painter)
{
    QWidget* widget = ownWidget();
    // A check of the screen's texts sees each text once: the widget is rendered a single time then.
    if (!widget || blurRadius() < 1 || painter->worldTransform().type() > QTransform::TxTranslate ||
        painter->device()->devicePixelRatio() != 1 || textsObserved())
        return QGraphicsBlurEffect::draw(painter);
    const QRect area = boundingRect().toAlignedRect();
    QRect part = repaintedPart(*painter, area);
    if (area != m_area) {
        m_area = area;
        m_source = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        m_source.fill(Qt::transparent);
        m_before = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        m_blurred = {};
        part = area;
    }
    if (!part.isEmpty() && (renderPart(*widget, part) || m_blurred.isNull()))
        blurSource();
    if (!m_blurred.isNull())
        painter->drawImage(area.topLeft() - QPoint(ROOM, ROOM), m_blurred);
}

// Renders `part` (widget coordinates) of the widget into the kept source; answers whether it changed.
// The part's old pixels wait in a kept image: buffers of a window's size, made and dropped on every
// frame, cost more than the rendering.
bool StillBlurEffect::renderPart(QWidget& widget, const QRect& part)
{
    const QRect inSource = part.translated(-m_area.topLeft()) & m_source.rect();
    copyRect(m_source, m_before, inSource);
    QPainter clear(&m_source);
    clear.setCompositionMode(QPainter::CompositionMode_Source);
    clear.fillRect(inSource, Qt::transparent);
    clear.end();
    // Rendering places the top left of the region it is given at the offset.
    const QRect inWidget = part & widget.rect();
    if (!inWidget.isEmpty())
        widget.render(&m_source, inWidget.topLeft() - m_area.topLeft(), QRegion(inWidget),
                      QWidget::DrawChildren);
    m_renderedPixels += qint64(inWidget.width()) * inWidget.height();
    return !sameRect(m_source, m_before, inSource);
}

void StillBlurEffect::blurSource()
{
    // The plain effect pads its source by the blur's reach plus one pixel and blurs at that reach.
    const qreal reach = (boundingRectFor(QRectF(0, 0, 1, 1)).width() - 1) / 2 - 1;
    const QSize size = m_source.size() + QSize(2 * ROOM, 2 * ROOM);
    if (m_blurred.size() != size) {
        m_blurred = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_blurred.fill(Qt::transparent);
    }
    // Each blur covers the same rectangle, so it replaces the last one there, and the room around
    // stays clear: the same pixels as drawing over a cleared picture.
    QPainter p(&m_blurred);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.translate(ROOM, ROOM);
    m_blur.draw(p, m_source, reach, blurHints().testFlag(QGraphicsBlurEffect::QualityHint));
    p.end();
    ++m_blurs;
}

} // namespace kit
