// Block body, surface, marks and shadow.
#include "ui/theme/block_art.h"

#include "session/look.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/images.h"
#include "ui/kit/layer.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"
#include "ui/theme/painted_pictures.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_shapes.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace theme {
namespace {

using color::mix;
using kit::withAlpha;

// Packs y into the upper 32 bits and x into the lower ones. The mask keeps a negative x from
// spreading its sign over y: (-1, 0) becomes 0xFFFFFFFF and (1, 2) becomes 0x200000001. Keys are
// distinct as long as both coordinates fit in 32 bits.
std::int64_t cellKey(std::int64_t x, std::int64_t y)
{
    return (y << 32) ^ (x & 0xFFFFFFFF);
}

// Geometry shared by every step of one drawing.
struct Geometry {
    // Cell side, inset, corner radius, lift, then canvas width and height, all in the units of
    // BlockArt::cell.
    qreal c, i, r, z, w, h;
    QPainterPath outline; // unlifted
    QPainterPath face;    // lifted by z
};

// How far the face is lifted above the outline.
qreal liftOf(qreal cell)
{
    // geometryOf shifts the face by this amount and BlockArt::paint reserves the same amount above
    // the canvas, so both must take it from here or the top of the face is cut off. A cell of 50
    // is lifted by 1 in the young look and by 3 in the others.
    return (currentLook() == Look::young ? 0.02 : 0.06) * cell;
}

Geometry geometryOf(const BlockArt& b)
{
    const Look look = currentLook();
    Geometry g;
    g.c = b.cell;
    g.i = 0.04 * g.c;
    g.r = looks::cornerRatio(look) * g.c;
    g.z = liftOf(g.c);
    const QSizeF size = b.canvasSize();
    g.w = size.width();
    g.h = size.height();
    g.outline = blockOutline(b.cells, g.c, g.r, g.i);
    g.face = g.outline.translated(0, -g.z);
    return g;
}

// The young look paints only the lifted face. The others paint the unlifted outline in the side
// colour first, then the face above it, so a strip as high as the lift stays visible below as the
// block's side. The outline's stroke has to come before the face, which covers most of its inner
// half and of the seams between the pieces.
void drawBody(QPainter& p, const BlockArt& b, const Geometry& g)
{
    const QColor base = blockColor(b.color);
    p.setPen(Qt::NoPen);
    if (currentLook() == Look::young) {
        p.setBrush(kit::linearGradient({0, 0}, {g.w, g.h},
                                       {mix(Qt::white, base, 0.22), base, mix(Qt::black, base, 0.18)}));
        p.drawPath(g.face);
        return;
    }
    const QColor side = darkBlockColor(b.color);
    const double k = currentLook() == Look::children ? 0.35 : 0.6;
    p.setBrush(side);
    p.drawPath(g.outline);
    p.strokePath(g.outline,
                 kit::outlinePen(mix(Qt::black, side, k), looks::outlineRatio(currentLook()) * g.c));
    p.setPen(Qt::NoPen);
    p.setBrush(
        kit::linearGradient({0, 0}, {0, g.h}, {lightBlockColor(b.color), base, mix(Qt::black, base, 0.12)}));
    p.drawPath(g.face);
}

// `opacity` is the painter's own, handed in because setOpacity replaces the current value instead
// of multiplying it. Without the picture the block simply keeps its plain body.
void drawWood(QPainter& p, const BlockArt& b, const Geometry& g, qreal opacity)
{
    const auto wood = pictureOrPainted(QStringLiteral("wood_maple"), QStringLiteral("jpg"));
    if (!wood)
        return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setOpacity(0.5 * opacity);
    p.setClipPath(g.face);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Cell& cell : b.cells) {
        // The offset moves the grain from cell to cell and colour to colour.
        const auto n = (7 * cell.x + 13 * cell.y + 5 * std::int64_t(b.color)) % 9;
        // The remainder can be negative for negative input, so 9 is added before the second one,
        // giving steps 0 to 8. Cell (1, 0) in colour 2 gives 17 % 9 = 8, a shift of 0.96 cells.
        // The picture is 2.6 cells wide, so even then it reaches 1.64 cells to the right and still
        // covers its cell.
        const qreal o = 0.12 * qreal((n + 9) % 9) * g.c;
        p.drawImage(QRectF(cell.x * g.c - o, cell.y * g.c - g.z - 0.6 * o, 2.6 * g.c, 2.6 * g.c), *wood);
    }
    p.restore();
}

// `l` and `t` are the cell's left and top on the lifted face, as drawFaceDetail passes them; every
// size is a share of the cell, so the spots scale with it.
void drawJelly(QPainter& p, qreal c, qreal l, qreal t)
{
    p.setPen(Qt::NoPen);
    const auto spot = [&](QRectF r, qreal a) {
        p.setBrush(withAlpha(Qt::white, a));
        p.drawEllipse(r);
    };
    spot(QRectF(l + 0.15 * c, t + 0.1 * c, 0.5 * c, 0.25 * c), 0.72);
    spot(QRectF(l + 0.7 * c, t + 0.16 * c, 0.1 * c, 0.1 * c), 0.85);
    spot(QRectF(l + 0.2 * c, t + 0.7 * c, 0.6 * c, 0.16 * c), 0.2);
}

// The glass sheen of one cell. The rim is drawn once around the whole block
// (glassRim): a rim per cell made the seams inside a block look like the
// border between two blocks.
void drawGlass(QPainter& p, qreal c, qreal l, qreal t)
{
    const QRectF r(l + 0.03 * c, t + 0.03 * c, 0.94 * c, 0.94 * c);
    // 0.47 is half of the 0.94 height, so this shape ends exactly where the gradient below reaches
    // zero and the sheen leaves no hard lower edge.
    const QRectF upper(r.topLeft(), QSizeF(r.width(), 0.47 * c));
    p.setPen(Qt::NoPen);
    p.setBrush(kit::linearGradient(r.topLeft(), QPointF(r.left(), r.center().y()),
                                   {withAlpha(Qt::white, 0.22), withAlpha(Qt::white, 0)}));
    p.drawPath(kit::continuousRoundedRect(upper, 0.28 * c));
}

// One light rim inside the block's edge and a dark line on it, so that two
// touching blocks of the same colour still read as two.
void drawGlassRim(QPainter& p, const BlockArt& b, const Geometry& g)
{
    // The face is a union of overlapping pieces: stroke only its outer edge.
    const QPainterPath edge = g.face.simplified();
    p.save();
    p.setClipPath(edge);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the edge and the clip cuts off its outer half, so a cell of 50 shows a
    // rim of 1.75 out of 3.5.
    p.setPen(kit::outlinePen(withAlpha(Qt::white, 0.34), std::max(0.07 * g.c, 2.0)));
    p.drawPath(edge);
    p.restore();
    p.setBrush(Qt::NoBrush);
    // Drawn after the clip is gone, so this line keeps its full width across the edge and covers
    // the outermost part of the light rim.
    p.setPen(kit::outlinePen(mix(Qt::black, blockColor(b.color), 0.55), std::max(0.03 * g.c, 1.2)));
    p.drawPath(edge);
}

// A light line up the left side and along the top, with a dark one along the bottom and right,
// makes the cell look raised and lit from the upper left. The minimum width of 1 takes over for
// cells below 20.
void drawCarving(QPainter& p, qreal c, qreal l, qreal t)
{
    const qreal w = std::max(0.05 * c, 1.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::roundPen(withAlpha(Qt::white, 0.5), w));
    p.drawPolyline(
        QPolygonF({{l + 0.08 * c, t + 0.9 * c}, {l + 0.08 * c, t + 0.1 * c}, {l + 0.9 * c, t + 0.1 * c}}));
    p.setPen(kit::roundPen(withAlpha(Qt::black, 0.32), w));
    p.drawPolyline(
        QPolygonF({{l + 0.1 * c, t + 0.93 * c}, {l + 0.93 * c, t + 0.93 * c}, {l + 0.93 * c, t + 0.1 * c}}));
    p.setPen(kit::outlinePen(withAlpha(Qt::black, 0.16), std::max(0.025 * c, 1.0)));
    p.drawPath(kit::continuousRoundedRect(QRectF(l + 0.17 * c, t + 0.17 * c, 0.66 * c, 0.66 * c), 0.08 * c));
}

// Runs under drawFaceDetail's clip to the face, so the tint does not reach the side strip below.
// It lies over the surface of all cells but under the marks, which draw adds later.
void drawFrost(QPainter& p, const BlockArt& b, const Geometry& g)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fromRgb(0xBFE6F5, 0.55));
    p.drawPath(g.outline);
    p.setBrush(Qt::NoBrush);
    p.setPen(kit::outlinePen(withAlpha(Qt::white, 0.85), std::max(0.04 * g.c, 1.0)));
    for (const Cell& cell : b.cells) {
        const qreal x = cell.x * g.c, y = cell.y * g.c;
        p.drawPolyline(QPolygonF({{x + 0.2 * g.c, y + 0.8 * g.c},
                                  {x + 0.5 * g.c, y + 0.45 * g.c},
                                  {x + 0.8 * g.c, y + 0.5 * g.c}}));
    }
}

void drawFaceDetail(QPainter& p, const BlockArt& b, const Geometry& g)
{
    p.save();
    p.setClipPath(g.face);
    for (const Cell& cell : b.cells) {
        const qreal l = cell.x * g.c, t = cell.y * g.c - g.z;
        switch (currentLook()) {
        case Look::children:
            drawJelly(p, g.c, l, t);
            break;
        case Look::young:
            drawGlass(p, g.c, l, t);
            break;
        case Look::seniors:
            drawCarving(p, g.c, l, t);
            break;
        }
    }
    if (b.frozen)
        drawFrost(p, b, g);
    p.restore();
    // Must follow the restore: under the face clip the rim's dark line would lose its outer half.
    if (currentLook() == Look::young)
        drawGlassRim(p, b, g);
}

// `corner`: a one-cell block whose lock arrows or fuse badge share its cell;
// the symbol moves, smaller, into the cell's upper-left corner.
void drawSymbolMark(QPainter& p, const BlockArt& b, const Geometry& g, const Cell& at, bool corner)
{
    const qreal s = corner ? 0.28 : currentLook() == Look::young ? 0.4 : 0.5;
    // Centres the symbol unless it is in the corner: a size of 0.4 leaves 0.3 on each side. In the
    // corner it ends at 0.34 of the cell's width, clear of the fuse badge, whose circle starts at
    // 0.52.
    const qreal offset = corner ? 0.06 : (1 - s) / 2;
    const QRectF square(at.x * g.c + offset * g.c, at.y * g.c + offset * g.c - g.z, s * g.c, s * g.c);
    switch (currentLook()) {
    case Look::children:
        p.fillPath(symbolPath(b.color, square), withAlpha(Qt::white, 0.92));
        p.strokePath(symbolPath(b.color, square),
                     kit::outlinePen(withAlpha(darkBlockColor(b.color), 0.7), std::max(0.025 * g.c, 1.0)));
        break;
    case Look::young:
        p.fillPath(symbolPath(b.color, square), withAlpha(Qt::white, 0.7));
        break;
    case Look::seniors:
        // A pale copy slightly lower, under the dark symbol, leaves a light lower edge that makes
        // the symbol look cut into the wood.
        p.fillPath(symbolPath(b.color, square.translated(0, 0.025 * g.c)), withAlpha(Qt::white, 0.35));
        p.fillPath(symbolPath(b.color, square), fromRgb(0x3A2312, 0.72));
        break;
    }
}

void drawFuseBadge(QPainter& p, const Geometry& g, const Cell& at, int left)
{
    const QPointF centre((at.x + 1) * g.c - 0.28 * g.c, at.y * g.c + 0.28 * g.c);
    const qreal d = 0.4 * g.c;
    p.setBrush(fromRgb(0x2A1A14));
    // The ring is gold while more than 2 are left and turns red from 2 down.
    p.setPen(kit::outlinePen(left > 2 ? color::gold() : fromRgb(0xFF6B5A), 0.04 * g.c));
    p.drawEllipse(centre, d / 2, d / 2);
    const QPainterPath digits =
        kit::textPath(kit::roundedFont(0.26 * g.c, kit::Weight::heavy), QString::number(left));
    // Centred by the bounds of the drawn digits rather than by font metrics, so one digit and two
    // both sit in the middle of the circle.
    p.fillPath(digits.translated(centre - digits.boundingRect().center()), Qt::white);
}

void drawLockArrows(QPainter& p, const Geometry& g, const Cell& at, Axis axis)
{
    const qreal cx = at.x * g.c + 0.5 * g.c, cy = at.y * g.c + 0.5 * g.c;
    // With a cell of 50, s is 10 and L is 15: the shaft is 30 long and stays inside the cell.
    const qreal s = 0.2 * g.c, L = 1.5 * s;
    // Built for horizontal, then turned a quarter for vertical.
    const auto pt = [&](qreal along, qreal across) {
        return axis == Axis::horizontal ? QPointF(cx + along, cy + across) : QPointF(cx + across, cy + along);
    };
    QPainterPath path;
    path.moveTo(pt(-L, 0));
    path.lineTo(pt(L, 0));
    path.moveTo(pt(-0.9 * s, -0.7 * s));
    path.lineTo(pt(-L, 0));
    path.lineTo(pt(-0.9 * s, 0.7 * s));
    path.moveTo(pt(0.9 * s, -0.7 * s));
    path.lineTo(pt(L, 0));
    path.lineTo(pt(0.9 * s, 0.7 * s));
    // Shaft and heads are one path with one stroke, because separate translucent strokes would
    // show brighter where they overlap.
    p.strokePath(path, kit::roundPen(withAlpha(Qt::white, 0.85), std::max(0.07 * g.c, 1.5)));
}

void drawLantern(QPainter& p, const Geometry& g, const Cell& at)
{
    p.setBrush(fromRgb(0xFFE9A8));
    p.setPen(kit::outlinePen(color::darkGold(), std::max(0.03 * g.c, 1.0)));
    // Sits in the lower right, from 0.56 of the cell's height down, while the fuse badge ends near
    // 0.5, so a one-cell block can carry both.
    p.drawEllipse(QRectF(at.x * g.c + 0.59 * g.c, at.y * g.c + 0.56 * g.c, 0.26 * g.c, 0.32 * g.c));
}

void drawMarks(QPainter& p, const BlockArt& b, const Geometry& g)
{
    const MarkCells marks = markCells(b.cells, b.lock.has_value(), b.twin, b.fuseLeft.has_value());
    // The corner form applies only when the symbol's cell also has the arrows or the badge.
    // markCells avoids those cells where it can, so this happens when no cell is free of both. A
    // lantern alone does not shrink the symbol.
    if (b.symbols)
        drawSymbolMark(p, b, g, marks.symbol,
                       (b.lock && marks.symbol == marks.centre) ||
                           (b.fuseLeft && marks.symbol == marks.first));
    if (b.fuseLeft)
        drawFuseBadge(p, g, marks.first, *b.fuseLeft);
    if (b.lock)
        drawLockArrows(p, g, marks.centre, *b.lock);
    if (b.twin)
        drawLantern(p, g, marks.last);
}

// Why: a board redraws the same blocks at new places on every drag step; each
// block's look is rendered once per resolution and then only blitted. One board's blocks and pieces
// take a few megabytes; the looks of boards played before are dropped first.
constexpr int BLOCK_CACHE_KILOBYTES = 8 * 1024;

BlockCacheStats g_stats;

// Anything that changes a block's pixels has to be part of this key, or paint will show a stale
// image. The colour is brought into 0 to 7, so 9 files as 1 and -1 as 7; -1 and -1000 mean no lock
// and no fuse.
QString appearanceKey(const BlockArt& b, const QString& shape, qreal scale)
{
    return QStringLiteral("%1|c%2|l%3|f%4|u%5|t%6|s%7|g%8|x%9")
        .arg(shape)
        .arg(((b.color % 8) + 8) % 8)
        .arg(b.lock ? int(*b.lock) : -1)
        .arg(b.frozen)
        .arg(b.fuseLeft ? *b.fuseLeft : -1000)
        .arg(b.twin)
        .arg(b.symbols)
        .arg(b.ghost)
        .arg(scale);
}

// Holds the cells as listed but not where the block is painted, so a dragged block keeps its key.
// The same cells in another order make a separate entry. It also serves as the shadow's key.
QString shapeKey(const BlockArt& b)
{
    QString key = QStringLiteral("block|%1|%2|").arg(int(currentLook())).arg(b.cell, 0, 'f', 2);
    for (const Cell& c : b.cells)
        key += QStringLiteral("%1,%2;").arg(c.x).arg(c.y);
    return key;
}

} // namespace

BlockCacheStats blockCacheStats()
{
    return g_stats;
}

// Joins rounded squares with overlapping bridges. With c = 50, i = 2 and r = 10, the squares of
// cells 0 and 1 span 2 to 48 and 52 to 98, and the bridge from 40 to 60 closes the gap. Looking
// only right and below adds each bridge once. The result is not one contour, so stroking it also
// draws inner edges.
QPainterPath blockOutline(const std::vector<Cell>& cells, qreal c, qreal r, qreal i)
{
    std::unordered_set<std::int64_t> set;
    set.reserve(cells.size() * 2);
    for (const Cell& cell : cells)
        set.insert(cellKey(cell.x, cell.y));
    const auto has = [&](std::int64_t x, std::int64_t y) { return set.count(cellKey(x, y)) > 0; };
    QPainterPath path;
    // The pieces overlap; odd-even filling would punch holes where a bridge lies on a square.
    path.setFillRule(Qt::WindingFill);
    for (const Cell& cell : cells) {
        const qreal x = qreal(cell.x), y = qreal(cell.y);
        path.addPath(kit::continuousRoundedRect(QRectF(x * c + i, y * c + i, c - 2 * i, c - 2 * i), r));
        const bool right = has(cell.x + 1, cell.y), below = has(cell.x, cell.y + 1);
        if (right)
            path.addRect(QRectF((x + 1) * c - r, y * c + i, 2 * r, c - 2 * i));
        if (below)
            path.addRect(QRectF(x * c + i, (y + 1) * c - r, c - 2 * i, 2 * r));
        // In a two by two group the four bridges leave a small hole where the corners meet; this
        // square fills it.
        if (right && below && has(cell.x + 1, cell.y + 1))
            path.addRect(QRectF((x + 1) * c - r, (y + 1) * c - r, 2 * r, 2 * r));
    }
    return path;
}

// `cells` must not be empty, since front() is read at once; draw returns early for an empty block.
// `first` is the leftmost cell of the top row, `last` the rightmost of the bottom row.
MarkCells markCells(const std::vector<Cell>& cells, bool locked, bool twin, bool fused)
{
    MarkCells m{cells.front(), cells.front(), cells.front(), cells.front()};
    std::int64_t maxX = 0, maxY = 0;
    for (const Cell& c : cells) {
        if (c.y < m.first.y || (c.y == m.first.y && c.x < m.first.x))
            m.first = c;
        if (c.y > m.last.y || (c.y == m.last.y && c.x > m.last.x))
            m.last = c;
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const double gx = double(maxX + 1) / 2, gy = double(maxY + 1) / 2;
    double best = 1e300;
    for (const Cell& c : cells) {
        // Distance from the cell's middle to the middle of the bounding box, across plus down. For
        // three cells in a row gx is 1.5, the distances are 1, 0 and 1, and the middle cell wins.
        // The result is a real cell even where the box's middle is empty, and a tie keeps the cell
        // listed earlier.
        const double d = std::abs(double(c.x) - gx + 0.5) + std::abs(double(c.y) - gy + 0.5);
        if (d < best) {
            best = d;
            m.centre = c;
        }
    }
    // How badly another mark would crowd the symbol on a cell: the arrows fill
    // the middle, the badge a corner, the lantern a smaller corner.
    const auto crowding = [&](const Cell& c) {
        // The weights make the arrows worse than badge and lantern together, 4 against 3. For a
        // fused pair side by side the left cell scores 2 and the right one 0, so the symbol moves
        // to the right.
        return (locked && c == m.centre ? 4 : 0) + (fused && c == m.first ? 2 : 0) +
               (twin && c == m.last ? 1 : 0);
    };
    m.symbol = m.first;
    for (const Cell& c : cells) {
        if (crowding(c) < crowding(m.symbol))
            m.symbol = c;
    }
    return m;
}

QSizeF BlockArt::canvasSize() const
{
    // Measured from the origin, not from the smallest cell, so an empty column on the left still
    // counts. The lift is not included, and an empty list gives one cell.
    std::int64_t maxX = 0, maxY = 0;
    for (const Cell& c : cells) {
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    return {qreal(maxX + 1) * cell, qreal(maxY + 1) * cell};
}

kit::Shadow BlockArt::shadow() const
{
    if (ghost)
        return {Qt::transparent, 0, {}};
    if (currentLook() == Look::young)
        return {withAlpha(blockColor(color), 0.4), 0.14 * cell, {0, 0.04 * cell}};
    return {withAlpha(Qt::black, 0.35), 0.06 * cell, {0, 0.05 * cell}};
}

// Draws uncached with the canvas's top left corner at the painter's origin; the lifted face
// reaches above y = 0, so the caller needs room there. Body, grain, surface and marks must stay in
// this order, since each lies on the one before.
void BlockArt::draw(QPainter& painter) const
{
    if (cells.empty())
        return;
    const Geometry g = geometryOf(*this);
    const auto layers = [this, &g](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        drawBody(p, *this, g);
        if (currentLook() == Look::seniors)
            drawWood(p, *this, g, p.opacity());
        drawFaceDetail(p, *this, g);
        drawMarks(p, *this, g);
    };
    painter.save();
    if (ghost) {
        // The ghost fades as one picture, so its seams and side do not show
        // through its translucent face.
        kit::paintLayer(painter, QRectF(0, -g.z, g.w, g.h + g.z), 0.35, layers);
    } else {
        layers(painter);
    }
    painter.restore();
}

void BlockArt::paint(QPainter& painter, QPointF topLeft) const
{
    if (cells.empty())
        return;
    const QRectF box(topLeft, canvasSize());
    const QString shape = shapeKey(*this);
    // The outlines are worked out only when the shadow is drawn anew.
    kit::paintShadow(painter, box, shadow(), shape, [this](QPainter& p) {
        const Geometry g = geometryOf(*this);
        p.fillPath(g.outline, Qt::black);
        p.fillPath(g.face, Qt::black);
    });
    static QCache<QString, QImage> rendered;
    // Set on every call so the cache follows the current budget. Lowering it can delete images, so
    // it has to happen before `image` is looked up.
    rendered.setMaxCost(kit::pictureBudget(BLOCK_CACHE_KILOBYTES));
    const qreal scale = kit::deviceScale(painter);
    const QString key = appearanceKey(*this, shape, scale);
    // The lifted face reaches above the canvas; the image keeps room for it.
    const qreal lift = liftOf(cell);
    const QRectF area(box.left(), box.top() - lift, box.width(), box.height() + lift);
    QImage* image = rendered.object(key);
    ++(image ? g_stats.hits : g_stats.misses);
    if (!image) {
        QImage fresh(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)),
                     QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        QPainter p(&fresh);
        p.scale(scale, scale);
        // Comes after the scale, so the lift is in logical units and the top of the face lands on
        // the image's first row.
        p.translate(0, lift);
        draw(p);
        p.end();
        // Kilobytes, at least 1: two cells of 50 side by side with a lift of 3 at scale 1 take 100
        // x 53 x 4 bytes, a cost of 20.
        const int cost = std::max(1, int(fresh.sizeInBytes() / 1024));
        if (cost > rendered.maxCost()) {
            // Too large to keep (a huge zoom): draw it this once.
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(area, fresh);
            painter.restore();
            return;
        }
        image = new QImage(kit::settled(fresh));
        // The cache now owns the image. QCache deletes an object at once when its cost is above
        // the maximum, so without the check above `image` would dangle in the drawing below.
        rendered.insert(key, image, cost);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image's size was rounded up to whole pixels; drawing it into `area` brings it back to
    // the exact logical size.
    kit::paintShapeInBands(painter, area, [&painter, &area, image] { painter.drawImage(area, *image); });
    painter.restore();
}

void BlockArt::paintCentred(QPainter& painter, const QRectF& frame) const
{
    const QSizeF size = canvasSize();
    // Centres the canvas without the lift, so the face sits slightly above the frame's middle.
    paint(painter, frame.center() - QPointF(size.width() / 2, size.height() / 2));
}

} // namespace theme
