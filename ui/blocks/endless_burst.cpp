// The burst's drawing, one frame at a time.
#include "ui/blocks/endless_burst.h"

#include "ui/blocks/endless_effects.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"
#include "ui/theme/palette.h"

#include <QPainter>

namespace blocks {
namespace {

const QColor GEM_FILL(159, 240, 255);
const QColor SPARK(255, 233, 168);

QPolygonF diamond(QPointF centre, double half)
{
    return QPolygonF({centre + QPointF(0, -half), centre + QPointF(half, 0), centre + QPointF(0, half),
                      centre + QPointF(-half, 0)});
}

} // namespace

EndlessBurst::EndlessBurst(std::map<int, int> cells, std::set<int> gems, double cell, bool calm, bool big,
                           double born)
    : m_cells(std::move(cells)), m_gems(std::move(gems)), m_cell(cell), m_sparks(!effectsStill(calm)),
      m_moves(!kit::reduceMotion()), m_big(big), m_born(born)
{
}

std::uint64_t EndlessBurst::seed() const
{
    std::uint64_t sum = 0;
    for (const auto& entry : m_cells)
        sum += std::uint64_t(entry.first);
    return sum + 7919u * std::uint64_t(m_cells.size()) + SplitMix64::GAMMA;
}

void EndlessBurst::paint(QPainter& painter, double now) const
{
    const double t = std::max(0.0, progress(now));
    if (t >= 1)
        return;
    const double swell = m_moves ? 1 + 0.35 * t : 1;
    const double fade = 1 - t;
    const double gem = 0.55 + 0.5 * (m_moves ? t : 0);
    const double rise = m_moves ? 0.9 * t * m_cell : 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const auto& [index, colour] : m_cells) {
        const QPointF c = cellCentre(index);
        const double side = swell * m_cell;
        const QRectF square(c.x() - side / 2, c.y() - side / 2, side, side);
        // The square holds the rising gem's diamond too, with its outline.
        if (kit::outsideBand(painter, square.adjusted(-2, -rise - 2, 2, 2)))
            continue;
        painter.fillPath(kit::continuousRoundedRect(square, 0.2 * m_cell),
                         kit::withAlpha(theme::lightBlockColor(colour), 0.9 * fade));
        if (m_gems.count(index)) {
            painter.setBrush(kit::withAlpha(GEM_FILL, fade));
            painter.setPen(QPen(kit::withAlpha(Qt::white, fade), 2));
            painter.drawPolygon(diamond(QPointF(c.x(), c.y() - rise), gem * m_cell / 2));
            painter.setPen(Qt::NoPen);
        }
    }
    painter.setBrush(kit::withAlpha(SPARK, fade));
    forEachSpark(t, [&painter](int, QPointF centre, double radius) {
        if (!kit::outsideBand(painter,
                              QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)))
            painter.drawEllipse(centre, radius, radius);
    });
    painter.restore();
}

} // namespace blocks
