// The burst's drawing, one frame at a time.
#include "ui/blocks/endless_burst.h"

#include "ui/blocks/endless_effects.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"
#include "ui/theme/palette.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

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

// A frame at another progress or on another device draws its squares and sparks anew.
void EndlessBurst::startFrame(const QPainter& painter, double t) const
{
    if (t == m_frameAt && painter.deviceTransform() == m_frameDevice)
        return;
    m_frameAt = t;
    m_frameDevice = painter.deviceTransform();
    m_squares.clear();
    m_frameSparks.clear();
    m_sparkStrip = QImage();
}

bool EndlessBurst::copiesSquares(const QPainter& painter)
{
    // The raster engine lays a picture on whole pixels unscaled, or from a picture of twice the density
    // onto a device of ratio 2; elsewhere it would resample the copy.
    const QTransform device = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && device.type() <= QTransform::TxScale &&
           device.m11() == device.m22() && (device.m11() == 1 || device.m11() == 2) &&
           painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The square's picture starts on the device pixel holding its corner, and is filled there through the
// painter's own transform moved by whole pixels, so each pixel gets the coverage the fill would give it.
void EndlessBurst::copySquare(QPainter& painter, const QRectF& square, const QColor& fill) const
{
    const QTransform& device = m_frameDevice;
    const QRectF pixels = device.mapRect(square);
    const QPoint corner(int(std::floor(pixels.left())), int(std::floor(pixels.top())));
    const QPointF phase = pixels.topLeft() - QPointF(corner);
    auto kept = std::find_if(m_squares.begin(), m_squares.end(),
                             [&](const Square& s) { return s.fill == fill.rgba() && s.phase == phase; });
    if (kept == m_squares.end()) {
        QImage picture(int(std::ceil(pixels.right())) - corner.x() + 1,
                       int(std::ceil(pixels.bottom())) - corner.y() + 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // In short bands too, each clipped on the picture's own lines: a fill of the whole square at once
        // would be shared out among the raster engine's worker threads.
        const QTransform onPicture = device * QTransform::fromTranslate(-corner.x(), -corner.y());
        for (int top = 0; top < picture.height(); top += kit::PAINT_BAND) {
            p.resetTransform();
            p.setClipRect(QRect(0, top, picture.width(), kit::PAINT_BAND));
            p.setTransform(onPicture);
            fillSquare(p, square, fill);
        }
        p.end();
        ++m_squaresFilled;
        picture.setDevicePixelRatio(device.m11());
        kept = m_squares.insert(m_squares.end(), {fill.rgba(), phase, std::move(picture)});
    }
    painter.drawImage(device.inverted().map(QPointF(corner)), kept->picture);
}

void EndlessBurst::fillSquare(QPainter& painter, const QRectF& square, const QColor& fill) const
{
    painter.fillPath(kit::continuousRoundedRect(square, 0.2 * m_cell), fill);
}

void EndlessBurst::paint(QPainter& painter, double now) const
{
    const double t = std::max(0.0, progress(now));
    if (t >= 1) {
        startFrame(painter, -1);
        return;
    }
    const bool copies = copiesSquares(painter);
    if (copies)
        startFrame(painter, t);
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
        const QColor fill = kit::withAlpha(theme::lightBlockColor(colour), 0.9 * fade);
        if (copies)
            copySquare(painter, square, fill);
        else {
            fillSquare(painter, square, fill);
            ++m_squaresFilled;
        }
        if (m_gems.count(index)) {
            painter.setBrush(kit::withAlpha(GEM_FILL, fade));
            painter.setPen(QPen(kit::withAlpha(Qt::white, fade), 2));
            painter.drawPolygon(diamond(QPointF(c.x(), c.y() - rise), gem * m_cell / 2));
            painter.setPen(Qt::NoPen);
        }
    }
    paintSparks(painter, t, fade, copies);
    painter.restore();
}

void EndlessBurst::paintSparks(QPainter& painter, double t, double fade, bool copies) const
{
    if (!copies) {
        painter.setBrush(kit::withAlpha(SPARK, fade));
        forEachSpark(t, [&painter](int, QPointF centre, double radius) {
            if (!kit::outsideBand(painter,
                                  QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)))
                painter.drawEllipse(centre, radius, radius);
        });
        return;
    }
    if (m_sparkStrip.isNull())
        drawSparks(t, fade);
    const QTransform back = m_frameDevice.inverted();
    const qreal scale = m_frameDevice.m11();
    for (std::size_t k = 0; k < m_frameSparks.size(); ++k) {
        const Spark& spark = m_frameSparks[k];
        if (kit::outsideBand(painter, spark.box))
            continue;
        const QSizeF size(spark.pixels.size());
        painter.drawImage(QRectF(back.map(QPointF(spark.pixels.topLeft())), size / scale), m_sparkStrip,
                          QRectF(QPointF(double(k) * m_sparkSlot, 0), size));
    }
}

// Each spark is drawn in its own slot of the strip, through the painter's transform moved by whole pixels
// onto the slot, so that it keeps the fraction of a pixel it stands at.
void EndlessBurst::drawSparks(double t, double fade) const
{
    const QTransform& device = m_frameDevice;
    std::vector<std::pair<QPointF, double>> drawn;
    QSize slot;
    forEachSpark(t, [&](int, QPointF centre, double radius) {
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        const QRectF on = device.mapRect(box);
        const QPoint corner(int(std::floor(on.left())), int(std::floor(on.top())));
        const QRect pixels(corner, QPoint(int(std::ceil(on.right())), int(std::ceil(on.bottom()))));
        m_frameSparks.push_back({box, pixels});
        drawn.emplace_back(centre, radius);
        slot = slot.expandedTo(pixels.size());
    });
    m_sparkSlot = slot.width();
    m_sparkStrip = QImage(std::max(1, slot.width() * int(m_frameSparks.size())), std::max(1, slot.height()),
                          QImage::Format_ARGB32_Premultiplied);
    m_sparkStrip.fill(Qt::transparent);
    QPainter p(&m_sparkStrip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(SPARK, fade));
    for (std::size_t k = 0; k < m_frameSparks.size(); ++k) {
        const QPoint corner = m_frameSparks[k].pixels.topLeft();
        const int left = int(k) * m_sparkSlot;
        p.resetTransform();
        p.setClipRect(QRect(left, 0, m_sparkSlot, slot.height()));
        p.setTransform(device * QTransform::fromTranslate(left - corner.x(), -corner.y()));
        p.drawEllipse(drawn[k].first, drawn[k].second, drawn[k].second);
    }
    p.end();
    m_sparkStrip.setDevicePixelRatio(device.m11());
}

} // namespace blocks
