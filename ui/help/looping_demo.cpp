// The loop's clock, its pause while hidden and its still frame.
#include "ui/help/looping_demo.h"

#include "session/localization.h"
#include "ui/help/demo_scene.h"
#include "ui/kit/motion.h"

#include <QPainter>
#include <cmath>

namespace help {

// Ties a timeline to the painting of a looping widget: a tick asks for a repaint, and the repaint
// works out from the clock which moment to show. No frame count is kept, so a late or dropped
// frame leaves the loop in step. The timeline starts paused and runs only between the show and
// hide events.
LoopingDemo::LoopingDemo(double loop, double still, double frameInterval, QWidget* parent)
    : QWidget(parent), m_loop(loop), m_still(still), m_timeline(nullptr, frameInterval)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(l10n::qtr("demoLabel"));
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this] { onTick(); });
}

double LoopingDemo::currentTime() const
{
    if (kit::reduceMotion())
        return m_still;
    return loopTime(m_timeline.now(), m_loop);
}

QImage LoopingDemo::renderAt(double t, qreal scale) const
{
    const QSize size = sizeHint();
    // Rounded up so that a fractional scale cuts off no part of the last row or column; the device
    // pixel ratio set below lets paintAt go on working in widget units.
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAt(painter, t);
    return image;
}

void LoopingDemo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_ground.paint(painter);
    // Noted at each paint, so once motion is reduced the ticks still repaint until the still frame
    // is on screen, and only then does onTick skip them.
    m_paintedStill = kit::reduceMotion();
    paintAt(painter, currentTime());
}

void LoopingDemo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timeline.setPaused(false);
}

void LoopingDemo::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timeline.setPaused(true);
}

void LoopingDemo::onTick()
{
    // Reduce motion can be switched at any moment; the still frame needs no redraws.
    if (kit::reduceMotion() && m_paintedStill)
        return;
    m_ground.beforeFrame();
    update();
}

} // namespace help
