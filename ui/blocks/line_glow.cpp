// The line glow's pulse and painting.
#include "ui/blocks/line_glow.h"

#include "ui/blocks/endless_effects.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"

#include <QPainter>
#include <algorithm>

namespace blocks {

// Works out a pulsing opacity from the board's clock and paints the bar with it. Nothing here
// ticks or stores progress: the opacity follows from the time since birth, so the caller has to
// repaint for the pulse to move.
LineGlow::LineGlow(double cell, bool calm, double born)
    : m_cell(cell), m_still(effectsStill(calm)), m_born(born)
{
}

double LineGlow::opacity(double now) const
{
    if (m_still)
        return 1.0;
    const kit::Animation breathe =
        kit::Animation::timing(kit::Ease::easeInOut, PULSE_SECONDS).repeating(true);
    // Progress 0 gives 1.0, 0.5 gives 0.85 and 1 gives 0.7. A time before the birth counts as age
    // 0.
    return 1.0 - (1.0 - DIM_OPACITY) * breathe.progress(std::max(0.0, now - m_born));
}

void LineGlow::paint(QPainter& painter, const QRectF& frame, double now) const
{
    const qreal radius = 0.15 * m_cell;
    const QPainterPath local = kit::continuousRoundedRect(QRectF(QPointF(0, 0), frame.size()), radius);
    // The key holds size and radius but no position, matching the path built at the origin.
    const QString key =
        QStringLiteral("lineGlow|%1x%2|%3").arg(frame.width()).arg(frame.height()).arg(radius);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity(now));
    kit::paintShadow(painter, frame, {QColor(255, 211, 90, int(0.9 * 255)), 0.3 * m_cell, {}}, key,
                     [local](QPainter& p) { p.fillPath(local, Qt::black); });
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(local.translated(frame.topLeft()),
                     kit::verticalGradient(frame, {kit::withAlpha(QColor(255, 226, 122), 0.55),
                                                   kit::withAlpha(QColor(255, 180, 58), 0.45)}));
    painter.restore();
}

} // namespace blocks
