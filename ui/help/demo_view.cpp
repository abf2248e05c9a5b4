// The scene widget: timing, size and painting.
#include "ui/help/demo_view.h"

#include "session/localization.h"
#include "ui/help/demo_renderer.h"
#include "ui/kit/motion.h"

#include <QPainter>
#include <cmath>

namespace help {

DemoView::DemoView(DemoScene scene, qreal cell, QWidget* parent)
    : QWidget(parent), m_scene(std::move(scene)), m_cell(cell), m_timeline(nullptr, FRAME_INTERVAL)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(l10n::qtr("demoLabel"));
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this] { onTick(); });
}

void DemoView::setSymbols(bool on)
{
    if (on == m_symbols)
        return;
    m_symbols = on;
    update();
}

double DemoView::currentTime() const
{
    if (kit::reduceMotion())
        return m_scene.restT;
    return loopTime(m_timeline.now(), m_scene.duration);
}

int DemoView::bleed() const
{
    return int(std::ceil(0.3 * m_cell));
}

QRectF DemoView::cardRect() const
{
    return QRectF(QPointF(bleed(), bleed()), demoCardSize(m_scene, m_cell));
}

void DemoView::paintAt(QPainter& painter, double t) const
{
    painter.save();
    painter.translate(cardRect().topLeft());
    paintDemoScene(painter, m_scene, m_cell, t, m_symbols);
    painter.restore();
}

QImage DemoView::renderAt(double t, qreal scale) const
{
    const QSize size = sizeHint();
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAt(painter, t);
    return image;
}

QSize DemoView::sizeHint() const
{
    const QSizeF card = demoCardSize(m_scene, m_cell);
    return QSize(int(std::ceil(card.width())) + 2 * bleed(), int(std::ceil(card.height())) + 2 * bleed());
}

void DemoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paintedStill = kit::reduceMotion();
    paintAt(painter, currentTime());
}

void DemoView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timeline.setPaused(false);
}

void DemoView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timeline.setPaused(true);
}

void DemoView::onTick()
{
    // Reduce motion can be switched at any moment; the still frame needs no redraws.
    if (!(kit::reduceMotion() && m_paintedStill))
        update();
}

} // namespace help
