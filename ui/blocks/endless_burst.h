// The line-clear burst on the Endless board: every cleared cell swells and
// fades in a lighter shade of its colour, each collected gem rises as a
// diamond, and sparks fly straight outward while they shrink and fade. A burst
// keeps no per-spark state: every frame draws its sparks again from a seed of
// the cleared cells, so a spark keeps its direction from frame to frame.
// Calm effects throw no sparks; reduce motion also keeps cells and gems in
// place and only fades them. A frame painted in bands fills each cell's square
// and each spark once, on the device's own pixels, and copies them into every
// band they cross.
#pragma once

#include "engine/splitmix64.h"
#include "session/endless_session.h"

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QPainter;

namespace blocks {

class EndlessBurst {
  public:
    static constexpr double BIG_SECONDS = 0.8;
    static constexpr double SMALL_SECONDS = 0.55;

    // cells: cleared cell index (x + 8y) -> colour index it had; gems: cleared
    // cells that held a gem; born: when the burst came on screen.
    EndlessBurst(std::map<int, int> cells, std::set<int> gems, double cell, bool calm, bool big, double born);
    EndlessBurst(const EndlessSession::Burst& burst, double cell, bool calm, double born)
        : EndlessBurst(burst.cells, burst.gems, cell, calm, burst.big, born)
    {
    }

    double duration() const { return m_big ? BIG_SECONDS : SMALL_SECONDS; }
    // 0 when born .. 1 when over (not clamped above).
    double progress(double now) const { return (now - m_born) / duration(); }
    bool alive(double now) const { return progress(now) < 1; }
    int sparksPerCell() const { return m_sparks ? (m_big ? 4 : 2) : 0; }

    // Paints the frame at `now` with the board grid's top-left at the origin.
    void paint(QPainter& painter, double now) const;

    // Calls visit(cellIndex, centre, radius) for every spark at progress t, in
    // drawing order.
    template <typename Visit> void forEachSpark(double t, Visit&& visit) const;

    QPointF cellCentre(int index) const { return {(index % 8 + 0.5) * m_cell, (index / 8 + 0.5) * m_cell}; }
    // How many cells' squares were filled since the burst was made, copies not counted.
    int squaresFilled() const { return m_squaresFilled; }

  private:
    // A cell's square filled on its own picture, for a fill colour and the fraction of a device pixel the
    // square starts at: squares alike in both are alike to the pixel.
    struct Square {
        QRgb fill;
        QPointF phase;
        QImage picture;
    };

    // A spark's box in the painter's coordinates, and the device pixels its picture covers.
    struct Spark {
        QRectF box;
        QRect pixels;
    };

    std::uint64_t seed() const;
    void startFrame(const QPainter& painter, double t) const;
    // Whether the squares and sparks can be copied onto the painter's device and give the pixels a fill there
    // gives.
    static bool copiesSquares(const QPainter& painter);
    void fillSquare(QPainter& painter, const QRectF& square, const QColor& fill) const;
    void copySquare(QPainter& painter, const QRectF& square, const QColor& fill) const;
    void paintSparks(QPainter& painter, double t, double fade, bool copies) const;
    void drawSparks(double t, double fade) const;

    std::map<int, int> m_cells;
    std::set<int> m_gems;
    double m_cell;
    bool m_sparks;
    bool m_moves;
    bool m_big;
    double m_born;
    // What the frame last painted drew once for all its bands, at its progress and device transform: a
    // square or a spark filled in each band it crosses would run its whole antialiased fill once a band.
    // The sparks lie side by side on one strip, each in a slot of the same size.
    mutable double m_frameAt = -1;
    mutable QTransform m_frameDevice;
    mutable std::vector<Square> m_squares;
    mutable std::vector<Spark> m_frameSparks;
    mutable QImage m_sparkStrip;
    mutable int m_sparkSlot = 0;
    mutable int m_squaresFilled = 0;
};

template <typename Visit> void EndlessBurst::forEachSpark(double t, Visit&& visit) const
{
    const int count = sparksPerCell();
    if (count == 0)
        return;
    // One generator for the whole frame, restarted from the seed every frame.
    SplitMix64 random{seed()};
    const double radius = 0.09 * m_cell * (1 - 0.7 * t);
    for (const auto& [index, colour] : m_cells) {
        const QPointF c = cellCentre(index);
        for (int k = 0; k < count; ++k) {
            const double angle = double(random.next() % 6283) / 1000.0;
            const double distance = (double(random.next() % 100) / 60.0 + 0.6) * t * m_cell * 1.4;
            visit(index, QPointF(c.x() + std::cos(angle) * distance, c.y() + std::sin(angle) * distance),
                  radius);
        }
    }
}

} // namespace blocks
