// Bars, fountains and doors.
#include "ui/puzzle/fixture_painter.h"

#include "engine/rules.h"
#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/layer.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/puzzle/block_painter.h"
#include "ui/theme/block_art.h"
#include "ui/theme/color_names.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_shapes.h"

#include <QPainter>
#include <algorithm>

namespace puzzle {
namespace {

using kit::withAlpha;

// Draws the shadow first and the body over it. The outline is built at the origin and moved into
// place by the painter, so it depends on the bar's size alone and not on where the bar stands.
void paintBar(QPainter& p, const BoardGeometry& g, const BarDef& bar, int pos)
{
    const qreal cell = g.cell;
    const QRectF full = FixturePainter::barStrip(g, bar, pos);
    // A twentieth of a cell is left free on every side: at a cell of 40 a horizontal bar of length
    // 3 fills 116 by 36 of its 120 by 40 strip.
    const QRectF box = full.adjusted(0.05 * cell, 0.05 * cell, -0.05 * cell, -0.05 * cell);
    const QPainterPath shape = kit::continuousRoundedRect(QRectF(QPointF(0, 0), box.size()), 0.2 * cell);
    // Holds the size but no position, so a sliding bar, or another of its size, keeps the same
    // shadow key.
    const QString key = QStringLiteral("bar|%1x%2").arg(box.width()).arg(box.height());
    kit::paintShadow(p, box.translated(0, 0.04 * cell), {withAlpha(Qt::black, 0.35), 0.05 * cell, {}}, key,
                     [shape](QPainter& s) { s.fillPath(shape, Qt::black); });
    p.save();
    p.translate(box.topLeft());
    const QRectF local(QPointF(0, 0), box.size());
    p.fillPath(shape, kit::verticalGradient(local, {QColor(201, 161, 90), QColor(122, 90, 42)}));
    kit::strokeInside(p, local, 0.2 * cell, kit::outlinePen(QColor(74, 52, 22), std::max(1.0, 0.05 * cell)));
    // The arrows show the way the bar moves, which is across its length: a horizontal bar's
    // position is its row, so it slides up and down.
    kit::drawSymbol(p, bar.horizontal ? "arrow.up.arrow.down" : "arrow.left.arrow.right", local.center(),
                    0.34 * cell, withAlpha(QColor(58, 40, 16), 0.7));
    p.restore();
}

// An index past the list takes the last colour, so a door of one colour gets it for both halves; a
// door with no colours falls back to colour 0.
QColor doorColor(const GateDef& gate, std::size_t k)
{
    return theme::blockColor(int(gate.colors.empty() ? 0 : gate.colors[std::min(k, gate.colors.size() - 1)]));
}

// From the door's outer side toward the cells.
QLinearGradient sheen(const QRectF& r, Side side)
{
    // These starting values serve a top door, whose outer side is its upper edge. The other sides
    // turn the line so that the white end stays outside and the dark end next to the cells.
    QPointF from = r.topLeft(), to = r.bottomLeft();
    if (side == Side::bottom)
        std::swap(from, to);
    else if (side == Side::left)
        to = r.topRight();
    else if (side == Side::right)
        from = r.topRight(), to = r.topLeft();
    return kit::linearGradient(
        from, to, {withAlpha(Qt::white, 0.5), withAlpha(Qt::white, 0), withAlpha(Qt::black, 0.28)});
}

void paintArrow(QPainter& p, const QRectF& r, const GateDef& gate, qreal cell, bool symbols)
{
    const qreal cx = r.center().x(), cy = r.center().y();
    // Everything in the arrow is measured in this unit, taken from the door's short side, so a
    // long door doesn't get a larger arrow.
    const qreal s = 0.3 * std::min(r.width(), r.height());
    const int dx = sideDx(gate.side), dy = sideDy(gate.side);
    // The middle of the triangle's base, 0.8 units behind the centre; with the tip 1.1 ahead the
    // arrow is 1.9 units long and 2.2 wide.
    const qreal bx = cx - 0.8 * s * dx, by = cy - 0.8 * s * dy;
    QPainterPath tri;
    tri.moveTo(cx + 1.1 * s * dx, cy + 1.1 * s * dy);
    // Swapping dx and dy gives the direction along the base. That works because a side's direction
    // runs along one axis, with the other part zero.
    tri.lineTo(bx - 1.1 * s * dy, by - 1.1 * s * dx);
    tri.lineTo(bx + 1.1 * s * dy, by + 1.1 * s * dx);
    tri.closeSubpath();
    // The dark triangle stays put and the white one is raised by at least a point, which leaves a
    // dark rim under it.
    p.fillPath(tri, withAlpha(Qt::black, 0.28));
    p.fillPath(tri.translated(0, -std::max(1.0, 0.02 * cell)), withAlpha(Qt::white, 0.95));
    const qreal wMax = std::max(r.width(), r.height()), wMin = std::min(r.width(), r.height());
    // The length test keeps the symbol off doors of one cell, whose strip is 0.88 cells long; at
    // two cells it is 1.88 and passes the limit of 1.4.
    if (!symbols || gate.colors.empty() || wMin <= 8 || wMax <= 1.4 * cell)
        return;
    const bool across = !isHorizontal(gate.side); // a top or bottom door runs along x
    // The symbol's centre lies 1.6 units from the arrow's, to the left on a top or bottom door and
    // above on a side door. It stands for the first colour only, also on a door of two.
    const QRectF sym = across ? QRectF(cx - 0.6 * s - 1.6 * s, cy - 0.6 * s, 1.2 * s, 1.2 * s)
                              : QRectF(cx - 0.6 * s, cy - 0.6 * s - 1.6 * s, 1.2 * s, 1.2 * s);
    p.fillPath(theme::symbolPath(int(gate.colors[0]), sym), withAlpha(Qt::white, 0.6));
}

void paintDoor(QPainter& p, const BoardGeometry& g, const GateDef& gate, bool symbols)
{
    const qreal cell = g.cell;
    const QRectF r = FixturePainter::doorStrip(g, gate);
    const QPainterPath body = kit::continuousRoundedRect(r, 0.14 * cell);
    const QColor c1 = doorColor(gate, 0), c2 = doorColor(gate, 1);
    // Moved to the origin to match the key below, which knows the door's size but not its place.
    const QPainterPath local = body.translated(-r.topLeft());
    const QString key = QStringLiteral("door|%1x%2").arg(r.width()).arg(r.height());
    kit::paintShadow(p, r, {withAlpha(c1, 0.55), 0.12 * cell, {}}, key,
                     [local](QPainter& s) { s.fillPath(local, Qt::black); });
    const bool along = !isHorizontal(gate.side);
    const QPointF end = along ? r.topRight() : r.bottomLeft();
    // The stops at 0.5 and 0.5001 make a sharp edge instead of a blend, so a door of two colours
    // shows two plain halves along its length. With one colour both halves match and no edge is
    // seen.
    p.fillPath(body, kit::stopsGradient(r.topLeft(), end, {{0, c1}, {0.5, c1}, {0.5001, c2}, {1, c2}}));
    p.fillPath(body, sheen(r, gate.side));
    kit::strokeInside(p, r, 0.14 * cell,
                      kit::outlinePen(withAlpha(Qt::black, 0.55), std::max(1.5, 0.045 * cell)));
    paintArrow(p, r, gate, cell, symbols);
}

void paintGlow(QPainter& p, const BoardGeometry& g, const GateDef& gate, qreal glow)
{
    const QRectF r = FixturePainter::doorStrip(g, gate);
    const QPainterPath local = kit::continuousRoundedRect(QRectF(QPointF(0, 0), r.size()), 0.14 * g.cell);
    const QString key = QStringLiteral("door-glow|%1x%2").arg(r.width()).arg(r.height());
    // The glow fades through the painter so its blurred image is made once.
    p.save();
    // Multiplied with what the painter has: a glow of 0.5 under a painter at 0.8 shows at 0.4.
    p.setOpacity(p.opacity() * glow);
    kit::paintShadow(p, r, {Qt::white, 0.1 * g.cell, {}}, key,
                     [local](QPainter& s) { s.fillPath(local, Qt::black); });
    p.restore();
}

} // namespace

void FixturePainter::paintBars(QPainter& p, const BoardGeometry& g, const Rules& rules,
                               const GameState& state)
{
    const auto& bars = rules.bars();
    // The state's positions are read by the bar's index in the rules, so both lists must keep the
    // same order; bars from MAX_BARS on are not drawn.
    for (std::size_t i = 0; i < bars.size() && i < std::size_t(MAX_BARS); ++i)
        paintBar(p, g, bars[i], state.bpos[i]);
}

// Finds the block a fountain will give next and how many are still to come, that one included. For
// a queue of 4, 5, 6 where 4 has left and the others wait, it returns block 5 and a count of 2.
std::optional<FountainShow> FixturePainter::fountainShow(const Rules& rules, const GameState& state, int g)
{
    const auto& q = rules.gens()[std::size_t(g)];
    const std::size_t k0 = state.genNext[std::size_t(g)];
    std::optional<int> head;
    int count = 0;
    for (std::size_t k = k0; k < q.size(); ++k) {
        const int b = int(q[k]);
        // Blocks that have left the board count neither as the head nor towards the number.
        if (state.px[std::size_t(b)] == LANE_LEFT)
            continue;
        if (!head)
            head = b;
        ++count;
    }
    // If the first remaining block is no longer waiting in the queue, or none remains, the
    // fountain shows nothing, even with others queued behind it.
    if (!head || state.px[std::size_t(*head)] != LANE_QUEUED)
        return std::nullopt;
    return FountainShow{*head, count};
}

void FixturePainter::paintFountains(QPainter& p, const BoardGeometry& g, const Rules& rules,
                                    const GameState& state, bool symbols)
{
    const int count = std::min<int>(int(rules.gens().size()), MAX_GENS);
    for (int f = 0; f < count; ++f) {
        const auto show = fountainShow(rules, state, f);
        if (!show)
            continue;
        // The ghost stands at the place the level's definition gives the block, since a queued
        // block has a marker, not a column, in the state's px.
        const BlockDef& def = rules.level().blocks[std::size_t(show->head)];
        theme::BlockArt ghost = plainArt(def, g.cell, symbols);
        ghost.ghost = true;
        const QSizeF size = ghost.canvasSize();
        const QPointF topLeft = g.toBoard(QPointF(def.x, def.y));
        ghost.paint(p, topLeft);
        const QPen dash =
            kit::dashedPen(theme::color::gold(), std::max(1.0, 0.04 * g.cell), 0.12 * g.cell, 0.1 * g.cell);
        for (const Cell& c : def.cells) {
            // Drawn cell by cell, 2 points inside each edge, so the dashes of neighbouring cells
            // don't run over each other.
            const QRectF r(topLeft.x() + c.x * g.cell + 2, topLeft.y() + c.y * g.cell + 2, g.cell - 4,
                           g.cell - 4);
            p.strokePath(kit::continuousRoundedRect(r, 0.2 * g.cell), dash);
        }
        const kit::TextStyle style = kit::roundedStyle(0.32 * g.cell, kit::Weight::heavy);
        const QString text = QString::number(show->count);
        const QSizeF line = kit::lineSize(text, style);
        const QPointF centre = topLeft + QPointF(size.width() / 2, size.height() / 2);
        // The pill is the number's line with 0.12 cells added at each end: at a cell of 40, a
        // number 12 wide gets 21.6.
        const QRectF pill(centre.x() - line.width() / 2 - 0.12 * g.cell, centre.y() - line.height() / 2,
                          line.width() + 0.24 * g.cell, line.height());
        p.fillPath(kit::capsule(pill), theme::color::darkGold());
        kit::drawLine(p, pill, text, style);
    }
}

// For a horizontal bar the fixed value is its first column and pos its row; for a vertical one
// they change places. With a margin of 10 and cells of 40, a horizontal bar of length 3 at fixed 1
// and pos 2 starts at (50, 90) and measures 120 by 40.
QRectF FixturePainter::barStrip(const BoardGeometry& g, const BarDef& bar, int pos)
{
    const qreal cell = g.cell;
    return bar.horizontal ? QRectF(g.m + bar.fixed * cell, g.m + pos * cell, bar.length * cell, cell)
                          : QRectF(g.m + pos * cell, g.m + bar.fixed * cell, cell, bar.length * cell);
}

QRectF FixturePainter::doorStrip(const BoardGeometry& g, const GateDef& gate)
{
    const qreal cell = g.cell, m = g.m;
    // Each end is drawn in by 0.06 cells, which is why the span loses 0.12; doors side by side
    // keep a gap between them.
    const qreal along = m + gate.start * cell + 0.06 * cell;
    const qreal span = gate.length * cell - 0.12 * cell;
    // A door fills 0.82 of the margin, with 0.1 left towards the board's edge and 0.08 towards the
    // cells. The right and bottom cases start after the last cell, so there the 0.08 comes first.
    switch (gate.side) {
    case Side::left:
        return {0.1 * m, along, 0.82 * m, span};
    case Side::right:
        return {m + g.w * cell + 0.08 * m, along, 0.82 * m, span};
    case Side::top:
        return {along, 0.1 * m, span, 0.82 * m};
    case Side::bottom:
        return {along, m + g.h * cell + 0.08 * m, span, 0.82 * m};
    }
    return {};
}

void FixturePainter::paintDoors(QPainter& p, const BoardGeometry& g, const Rules& rules, bool symbols)
{
    for (const GateDef& gate : rules.level().gates)
        paintDoor(p, g, gate, symbols);
}

void FixturePainter::paintDoorGlows(QPainter& p, const BoardGeometry& g, const Rules& rules,
                                    const std::vector<qreal>& glow)
{
    const auto& gates = rules.level().gates;
    // Glows belong to gates by index; a list shorter than the gates leaves the rest without a
    // glow.
    for (std::size_t k = 0; k < gates.size() && k < glow.size(); ++k) {
        // A glow of half a percent or less could hardly be seen, so its drawing is saved.
        if (glow[k] > 0.005)
            paintGlow(p, g, gates[k], glow[k]);
    }
}

// Names the door's colours in their stored order, parted by slashes, so that the label tells apart
// doors that differ only in colour.
QString FixturePainter::doorLabel(const GateDef& gate)
{
    QStringList names;
    for (std::int64_t c : gate.colors)
        names << theme::colorName(c);
    return l10n::qtr("gateLabel") + QLatin1Char(' ') + names.join(QStringLiteral(" / "));
}

} // namespace puzzle
