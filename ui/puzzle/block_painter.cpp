// Blocks, the hint and the bot's ring.
#include "ui/puzzle/block_painter.h"

#include "session/game_session.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/theme/block_art.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace puzzle {
namespace {

using kit::withAlpha;

// The lit block's ring, a dark edge under a white line. Each line is stroked once into a coverage mask at
// the ring's place within a device pixel; a frame tints the masks with the breathing's colours as the
// raster engine tints a stroke's coverage and lays them at a whole pixel, which gives the stroke's own
// pixels without rasterizing it anew (a tall stroke is also shared out among threads, costly at 60 frames).
class RingMasks {
  public:
    // Lays the ring around the rounded rectangle `r`; false where the painter is more than a translation
    // at full opacity, which strokes it directly instead.
    static bool paint(QPainter& p, const QRectF& r, qreal radius, qreal edgeWidth, qreal lineWidth,
                      const QColor& edge, const QColor& line)
    {
        const QTransform& t = p.deviceTransform();
        if (t.type() > QTransform::TxTranslate || p.opacity() != 1)
            return false;
        const QRectF bounds = r.translated(t.dx(), t.dy());
        const int margin = int(std::ceil(edgeWidth / 2)) + 2;
        const QPoint at(int(std::floor(bounds.left())) - margin, int(std::floor(bounds.top())) - margin);
        // The outline keeps its own coordinates and only the translation changes by whole pixels, so the
        // stroke comes out as it would on the board.
        const Key key{QPointF(t.dx() - at.x(), t.dy() - at.y()), r, radius, edgeWidth, lineWidth};
        Ring& ring = ringFor(key, margin);
        // Laid where the translation puts the mask's corner on the whole pixel `at`.
        const QPointF corner = QPointF(at) - QPointF(t.dx(), t.dy());
        p.drawImage(corner, ring.edge.tinted(edge));
        p.drawImage(corner, ring.line.tinted(line));
        return true;
    }

  private:
    // One line's coverage and its last tint.
    struct Mask {
        QImage coverage;
        QImage tint;
        QRgb tintColour = 0;

        // Each pixel of coverage c becomes the colour scaled by c, rounded as the raster engine's blend.
        const QImage& tinted(const QColor& colour)
        {
            const QRgb premultiplied = qPremultiply(colour.rgba64()).toArgb32();
            if (!tint.isNull() && tintColour == premultiplied)
                return tint;
            tintColour = premultiplied;
            tint = QImage(coverage.size(), QImage::Format_ARGB32_Premultiplied);
            const int width = coverage.width();
            for (int y = 0; y < coverage.height(); ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
                auto* out = reinterpret_cast<QRgb*>(tint.scanLine(y));
                for (int x = 0; x < width; ++x)
                    out[x] = scaled(premultiplied, uint(qAlpha(in[x])));
            }
            return tint;
        }
    };
    struct Key {
        QPointF shift;
        QRectF r;
        qreal radius = 0;
        qreal edgeWidth = 0;
        qreal lineWidth = 0;
        bool operator==(const Key&) const = default;
    };
    struct Ring {
        Key key;
        Mask edge;
        Mask line;
    };

    static uint scaledChannel(uint channel, uint by)
    {
        const uint t = channel * by;
        return (t + (t >> 8) + 0x80) >> 8;
    }

    static QRgb scaled(QRgb colour, uint by)
    {
        if (by == 0)
            return 0;
        return qRgba(int(scaledChannel(uint(qRed(colour)), by)), int(scaledChannel(uint(qGreen(colour)), by)),
                     int(scaledChannel(uint(qBlue(colour)), by)),
                     int(scaledChannel(uint(qAlpha(colour)), by)));
    }

    static QImage stroked(const QPainterPath& outline, QPointF shift, QSize size, qreal width)
    {
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter q(&mask);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(shift);
        q.strokePath(outline, QPen(Qt::white, width));
        return mask;
    }

    // The lit blocks of one board are few and keep their size: the last two rings are kept.
    static Ring& ringFor(const Key& key, int margin)
    {
        static std::array<Ring, 2> kept;
        static std::size_t next = 0;
        for (Ring& ring : kept) {
            if (ring.key == key)
                return ring;
        }
        const QPainterPath outline = kit::continuousRoundedRect(key.r, key.radius);
        const QSize pixels(int(std::ceil(key.r.width())) + 2 * margin + 2,
                           int(std::ceil(key.r.height())) + 2 * margin + 2);
        Ring& slot = kept[std::exchange(next, (next + 1) % kept.size())];
        slot = {key,
                {stroked(outline, key.shift, pixels, key.edgeWidth), {}, 0},
                {stroked(outline, key.shift, pixels, key.lineWidth), {}, 0}};
        return slot;
    }
};

void paintHighlight(QPainter& p, const QRectF& box, qreal cell, qreal alpha)
{
    const QRectF r = box.adjusted(0.03 * cell, 0.03 * cell, -0.03 * cell, -0.03 * cell);
    const qreal radius = 0.2 * cell;
    const QPen pen(withAlpha(Qt::white, alpha), 0.07 * cell);
    const QString key = QStringLiteral("lit|%1x%2").arg(box.width()).arg(box.height());
    kit::paintShadow(p, box, {withAlpha(Qt::white, 0.6), 0.2 * cell, {}}, key,
                     [r, radius, box, pen](QPainter& s) {
                         s.strokePath(kit::continuousRoundedRect(r, radius).translated(-box.topLeft()),
                                      QPen(Qt::black, pen.widthF()));
                     });
    // A dark line under the white ring: the white alone vanishes on a white floor.
    QColor edge = theme::cueEdgeColor();
    edge.setAlphaF(float(edge.alphaF() * alpha));
    const qreal edgeWidth = pen.widthF() + 0.06 * cell;
    if (RingMasks::paint(p, r, radius, edgeWidth, pen.widthF(), edge, pen.color()))
        return;
    const QPainterPath outline = kit::continuousRoundedRect(r, radius);
    p.strokePath(outline, QPen(edge, edgeWidth));
    p.strokePath(outline, pen);
}

void paintOne(QPainter& p, const BoardGeometry& g, const GameSession& session, const BlockMotion& motion,
              const BlockPainter::Options& o, double now, int i)
{
    const qreal alpha = motion.opacity(i, now);
    if (alpha <= 0.01)
        return;
    const BlockDef& def = session.rules().level().blocks[std::size_t(i)];
    const QSizeF size(qreal(def.width()) * g.cell, qreal(def.height()) * g.cell); // the art's canvas
    const QPointF at = g.toBoard(motion.position(i, now));
    const QPointF centre = at + QPointF(size.width() / 2, size.height() / 2);
    // The art's canvas holds the block's shadow and outline; a cell of room takes in the drag's growth.
    const QRectF reach = QRectF(at, size).adjusted(-g.cell, -g.cell, g.cell, g.cell);
    if (!o.within.isEmpty() && !o.within.intersects(reach))
        return;
    const theme::BlockArt art = BlockPainter::artOf(session, i, g.cell, o.symbols);
    p.save();
    p.setOpacity(p.opacity() * alpha);
    p.translate(centre);
    if (motion.dragged(i))
        p.scale(1.05, 1.05);
    const QRectF box(QPointF(-size.width() / 2, -size.height() / 2), size);
    art.paint(p, box.topLeft());
    if (BlockPainter::lit(session, i))
        paintHighlight(p, box, g.cell, o.highlight);
    p.restore();
}

} // namespace

theme::BlockArt plainArt(const BlockDef& def, qreal cell, bool symbols)
{
    theme::BlockArt art;
    art.cells = def.cells;
    art.color = int(def.color);
    art.cell = cell;
    art.symbols = symbols;
    return art;
}

theme::BlockArt BlockPainter::artOf(const GameSession& session, int i, qreal cell, bool symbols)
{
    return artOf(session.rules(), session.state(), i, cell, symbols);
}

theme::BlockArt BlockPainter::artOf(const Rules& rules, const GameState& s, int i, qreal cell, bool symbols)
{
    const BlockDef& def = rules.level().blocks[std::size_t(i)];
    theme::BlockArt art = plainArt(def, cell, symbols);
    art.lock = def.lock;
    art.frozen = s.isFrozen(i);
    if (rules.fuse(i) >= 1)
        art.fuseLeft = int(std::max<std::int64_t>(0, rules.fuse(i) - s.clock));
    art.twin = rules.activeTwin(i, s).has_value() || (s.onBoard(i) && def.twin.has_value());
    art.symbols = symbols;
    return art;
}

bool BlockPainter::lit(const GameSession& session, int block)
{
    const auto& hint = session.hint();
    return (hint && hint->move.block == block) || session.ufoPick() == block;
}

void BlockPainter::paintBlocks(QPainter& p, const BoardGeometry& g, const GameSession& session,
                               const BlockMotion& motion, const Options& o, double now)
{
    const int n = session.rules().blockCount();
    // Dragged blocks (and a dragged twin) pass over the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            if (motion.dragged(i) == (pass == 1))
                paintOne(p, g, session, motion, o, now, i);
        }
    }
}

bool BlockPainter::hintShown(const GameSession& session)
{
    return session.hint().has_value() && session.phase().isPlaying();
}

std::pair<qreal, qreal> BlockPainter::ghostPulse(double elapsed, bool reduceMotion)
{
    if (reduceMotion)
        return {1, 1};
    const kit::Animation breathe = kit::Animation::timing(kit::Ease::easeInOut, 0.7).repeating(true);
    const double on = breathe.progress(std::max(0.0, elapsed));
    return {0.55 + 0.45 * on, 1 + 0.04 * on};
}

void BlockPainter::paintHint(QPainter& p, const BoardGeometry& g, const GameSession& session,
                             const Options& o)
{
    paintHintPath(p, g, session);
    paintHintGhost(p, g, session, o);
}

void BlockPainter::paintHintPath(QPainter& p, const BoardGeometry& g, const GameSession& session)
{
    if (!hintShown(session))
        return;
    const PlanStep& step = *session.hint();
    const BlockDef& def = session.rules().level().blocks[std::size_t(step.move.block)];
    const double bw = double(def.width()), bh = double(def.height());
    if (step.path.size() >= 2) {
        QPainterPath line;
        for (std::size_t k = 0; k < step.path.size(); ++k) {
            const QPointF pt = g.toBoard(QPointF(bw / 2 + step.path[k].x, bh / 2 + step.path[k].y));
            k == 0 ? line.moveTo(pt) : line.lineTo(pt);
        }
        const QPen dash = kit::dashedPen(withAlpha(Qt::white, 0.9), std::max(2.0, 0.1 * g.cell),
                                         0.18 * g.cell, 0.16 * g.cell, Qt::RoundCap);
        QPen pen = dash;
        pen.setJoinStyle(Qt::RoundJoin);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // A dark line under the white dashes keeps them readable on the light floors.
        QPen edge = pen;
        edge.setColor(theme::cueEdgeColor());
        edge.setWidthF(pen.widthF() + std::max(3.0, 0.06 * g.cell));
        edge.setDashPattern({});
        p.strokePath(line, edge);
        p.strokePath(line, pen);
        p.restore();
    }
}

void BlockPainter::paintHintGhost(QPainter& p, const BoardGeometry& g, const GameSession& session,
                                  const Options& o)
{
    if (!hintShown(session))
        return;
    const PlanStep& step = *session.hint();
    const BlockDef& def = session.rules().level().blocks[std::size_t(step.move.block)];
    const double bw = double(def.width()), bh = double(def.height());
    theme::BlockArt ghost = plainArt(def, g.cell, o.symbols);
    ghost.ghost = true;
    const QSizeF size = ghost.canvasSize();
    const QPointF centre = g.toBoard(QPointF(step.move.x + bw / 2, step.move.y + bh / 2));
    // Half a cell of room takes in the lifted face and the swell.
    const QRectF reach = QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size)
                             .adjusted(-g.cell / 2, -g.cell / 2, g.cell / 2, g.cell / 2);
    if (!o.within.isEmpty() && !o.within.intersects(reach))
        return;
    p.save();
    p.setOpacity(p.opacity() * o.ghostOpacity);
    p.translate(centre);
    p.scale(o.ghostScale, o.ghostScale);
    ghost.paint(p, QPointF(-size.width() / 2, -size.height() / 2));
    p.restore();
}

void BlockPainter::paintBotRing(QPainter& p, const BoardGeometry& g, const GameSession& session)
{
    const auto& drag = session.drag();
    if (!drag || !drag->byBot)
        return;
    const auto& cells = session.rules().level().blocks[std::size_t(drag->block)].cells;
    if (cells.empty())
        return;
    const Cell first = *std::min_element(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    const QPointF c = g.toBoard(QPointF(drag->x + first.x + 0.5, drag->y + first.y + 0.5));
    const qreal d = 0.8 * g.cell;
    const QRectF r(c.x() - d / 2, c.y() - d / 2, d, d);
    // The ring is the same wherever the bot's finger is: drawn once for the board's cells, then copied on
    // whole pixels as the blocks' pictures are.
    static kit::FaceCache ring;
    ring.paint(p, r.adjusted(-1, -1, 1, 1), QStringLiteral("bot-ring|%1").arg(g.cell), [&r, &g](QPainter& q) {
        q.fillPath(kit::ellipse(r), withAlpha(Qt::white, 0.35));
        kit::strokeInsideCapsule(q, r, kit::outlinePen(withAlpha(Qt::white, 0.9), 0.05 * g.cell));
    });
}

} // namespace puzzle
