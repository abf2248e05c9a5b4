// The board: a cached picture of the frame, then the cached tiles, cells, glows, gems, ghost and burst
// drawn over it every frame, the whole grid moved by the shake.
#include "ui/blocks/endless_board_view.h"

#include "session/look.h"
#include "ui/blocks/endless_board_accessible.h"
#include "ui/blocks/endless_burst.h"
#include "ui/blocks/endless_piece_art.h"
#include "ui/blocks/line_glow.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/gradient.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/block_art.h"
#include "ui/theme/palette.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace blocks {
namespace {

constexpr int N = 8;
const QColor OUTLINE(255, 243, 176);

// Highlight line of the frame by look: max(a × cell, b).
double highlightWidth(double cell)
{
    switch (currentLook()) {
    case Look::children:
        return std::max(0.1 * cell, 2.0);
    case Look::young:
        return std::max(0.02 * cell, 1.0);
    case Look::seniors:
        return std::max(0.06 * cell, 2.0);
    }
    return 1;
}

QColor tileColor(int row, int col)
{
    const QColor base = theme::fromRgb(looks::boardTile(currentLook()));
    if (((row / 4) + (col / 4)) % 2 == 0)
        return base;
    if (currentLook() == Look::children)
        return theme::color::mix(QColor(111, 180, 240), base, 0.2);
    return theme::color::mix(Qt::black, base, 0.12);
}

} // namespace

EndlessBoardView::EndlessBoardView(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    m_grid.fill(-1);
    kit::installInterface<EndlessBoardView, EndlessBoardAccessible>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeline.setPaused(true);
    m_timeline.setDirtyRegion([this] { return dirtyRegion(); });
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        if (!busy(now))
            m_timeline.setPaused(true);
    });
}

void EndlessBoardView::setCell(double cell, QPointF gridOrigin)
{
    if (cell == m_cell && gridOrigin == m_gridOrigin)
        return;
    m_cell = cell;
    m_gridOrigin = gridOrigin;
    buildBurst();
    update();
    drawLayersAhead();
}

// A board laid out anew (as its screen comes, sliding in) has its kept pictures drawn ahead, one an
// event-loop turn, so that the frame that first shows it lays them down instead of drawing them all.
void EndlessBoardView::drawLayersAhead()
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.drop(this);
    for (const Layer layer : {Layer::frameShadow, Layer::frame, Layer::floor, Layer::cells})
        ahead.add(
            this, [this, layer] { drawLayerAhead(layer); }, true);
}

void EndlessBoardView::drawLayerAhead(Layer layer)
{
    // What is drawn on the scratch picture does not matter: the caches keep what it was drawn from.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing);
    switch (layer) {
    case Layer::frameShadow:
        return paintFrameShadow(p);
    case Layer::frame:
        return paintFrameLayer(p, frameKey());
    case Layer::floor:
        return paintFloorLayer(p, frameKey());
    case Layer::cells:
        return paintCellsLayer(p, QRegion(rect()), 0);
    }
}

QRectF EndlessBoardView::boxRect() const
{
    const double frame = 0.35 * m_cell;
    return gridRect().adjusted(-frame, -frame, frame, frame);
}

QRectF EndlessBoardView::gridRect() const
{
    return {m_gridOrigin, QSizeF(N * m_cell, N * m_cell)};
}

void EndlessBoardView::setBoard(const std::array<std::int8_t, 64>& grid, const std::vector<int>& gems,
                                bool symbols, bool calm)
{
    if (grid == m_grid && gems == m_gems && symbols == m_symbols && calm == m_calm)
        return;
    m_grid = grid;
    m_gems = gems;
    m_symbols = symbols;
    m_calm = calm;
    buildBurst();
    update();
    // Cells filled or cleared: a screen reader reads the board's children again.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void EndlessBoardView::setPreview(std::optional<BoardPreview> preview)
{
    const bool same = preview && m_preview ? preview->x == m_preview->x && preview->y == m_preview->y &&
                                                 preview->cells == m_preview->cells
                                           : !preview && !m_preview;
    if (same)
        return;
    const bool linesChanged =
        !preview || !m_preview || preview->rows != m_preview->rows || preview->cols != m_preview->cols;
    if (linesChanged)
        m_glowBorn = m_timeline.now();
    m_pending += previewArea(m_preview);
    m_preview = std::move(preview);
    wake();
}

void EndlessBoardView::setBurst(const std::optional<EndlessSession::Burst>& burst)
{
    if (burst && (!m_burstSource || m_burstSource->id != burst->id))
        m_burstBorn = m_timeline.now();
    m_burstSource = burst;
    buildBurst();
    wake();
}

// The burst keeps the cell size and calm it was built with, so it is built again when either changes.
void EndlessBoardView::buildBurst()
{
    m_burst.reset();
    if (m_burstSource)
        m_burst.emplace(*m_burstSource, m_cell, m_calm, m_burstBorn);
}

void EndlessBoardView::setShake(int counter)
{
    m_shake.follow(counter, m_calm, m_timeline.now());
    wake();
}

void EndlessBoardView::setTapLayer(bool on)
{
    m_tapLayer = on;
    m_pressed = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

// While the board moves, the next frame draws the change with everything else that moves.
void EndlessBoardView::wake()
{
    if (busy(m_timeline.now()))
        m_timeline.setPaused(false);
    else
        update(dirtyRegion());
}

QRegion EndlessBoardView::previewArea(const std::optional<BoardPreview>& preview) const
{
    if (!preview)
        return {};
    // Room for the glow's blur, the outlines and the ghost.
    const double margin = 0.6 * m_cell + 2;
    const QRectF grid = gridRect();
    QRegion area;
    const auto add = [&](const QRectF& r) {
        area += r.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    };
    for (int row : preview->rows)
        add(QRectF(grid.left(), grid.top() + row * m_cell, grid.width(), m_cell));
    for (int col : preview->cols)
        add(QRectF(grid.left() + col * m_cell, grid.top(), m_cell, grid.height()));
    for (const Cell& c : preview->cells)
        add(QRectF(grid.left() + double(preview->x + c.x) * m_cell,
                   grid.top() + double(preview->y + c.y) * m_cell, m_cell, m_cell));
    return area;
}

QRegion EndlessBoardView::dirtyRegion()
{
    const double now = m_timeline.now();
    const bool moving = m_shake.running(now) || (m_burst && now - m_burstBorn < EndlessBurst::BIG_SECONDS);
    const bool whole = moving || m_moving;
    m_moving = moving;
    const QRegion pending = std::exchange(m_pending, QRegion());
    return whole ? QRegion(rect()) : pending | previewArea(m_preview);
}

void EndlessBoardView::paintFrameShadow(QPainter& p) const
{
    kit::paintRoundedRectShadow(p, boxRect(), 0.6 * m_cell, {QColor(0, 0, 0, 102), 6, {0, 4}});
}

void EndlessBoardView::paintFrame(QPainter& p) const
{
    const QRectF box = boxRect();
    const double radius = 0.6 * m_cell;
    const QPainterPath shape = kit::continuousRoundedRect(box, radius);
    paintFrameShadow(p);
    p.fillPath(shape.translated(0, 0.08 * m_cell), theme::boardBaseColor());
    const auto colors = theme::boardGradientColors();
    p.fillPath(shape, kit::verticalGradient(box, {colors[0], colors[1], colors[2]}));
    if (currentLook() == Look::seniors)
        theme::paintWoodOver(p, shape, QStringLiteral("walnut"), 0.85);
    QPen pen = kit::outlinePen(theme::highlightColor(), highlightWidth(m_cell));
    pen.setMiterLimit(10);
    kit::strokeInside(p, box, radius, pen);
}

void EndlessBoardView::paintFrameLayer(QPainter& p, const QString& key)
{
    // Drawn once into its kept picture in one go: in bands, every band would work out the frame's few
    // board-sized outlines, its rim's stroke above all, again, which costs far more than the raster
    // engine's threads waking for them once.
    m_frameLayer.paint(p, QRectF(rect()), key, [this](QPainter& q) { paintFrame(q); });
}

void EndlessBoardView::paintFloorLayer(QPainter& p, const QString& key)
{
    m_floorLayer.paint(p, QRectF(rect()), key, [&](QPainter& q) {
        paintFrameLayer(q, key);
        TileStamps stamps;
        kit::paintInBands(q, rect(), [&] { paintTiles(q, stamps); });
    });
}

QRectF EndlessBoardView::tileRect(int row, int col) const
{
    const QRectF grid = gridRect();
    return {grid.left() + col * m_cell + 1, grid.top() + row * m_cell + 1, m_cell - 2, m_cell - 2};
}

void EndlessBoardView::paintTile(QPainter& p, int row, int col) const
{
    const QRectF tile = tileRect(row, col);
    const QPainterPath path = kit::continuousRoundedRect(tile, 0.12 * m_cell);
    p.fillPath(path, tileColor(row, col));
    p.strokePath(path, kit::outlinePen(theme::fromRgb(looks::boardTileAlt(currentLook()), 0.5), 1));
    if (currentLook() != Look::seniors)
        return;
    p.strokePath(path, kit::outlinePen(QColor(0, 0, 0, 89), std::max(0.04 * m_cell, 1.0)));
    p.setPen(kit::outlinePen(QColor(255, 255, 255, 26), std::max(0.03 * m_cell, 1.0)));
    p.drawLine(QPointF(tile.left() + 0.1 * m_cell, tile.bottom()),
               QPointF(tile.right() - 0.1 * m_cell, tile.bottom()));
}

// A tile with the room its outlines and their smoothing reach into.
QRectF EndlessBoardView::tileReach(int row, int col) const
{
    const double room = 0.05 * m_cell + 2;
    return tileRect(row, col).adjusted(-room, -room, room, room);
}

// The tile of (row, col) laid down from the stamp of its colour drawn at the same fraction of a device
// pixel, which is drawn on first need. Where the painter turns or shears, the tile is drawn in place.
void EndlessBoardView::stampTile(QPainter& p, TileStamps& stamps, int row, int col) const
{
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        ++m_tileDrawings;
        return paintTile(p, row, col);
    }
    const QRectF reach = device.mapRect(tileReach(row, col));
    const QPoint corner(int(std::floor(reach.left())), int(std::floor(reach.top())));
    const QPointF fraction = reach.topLeft() - QPointF(corner);
    const int kind = ((row / 4) + (col / 4)) % 2;
    auto stamp = std::find_if(stamps.begin(), stamps.end(),
                              [&](const TileStamp& s) { return s.kind == kind && s.fraction == fraction; });
    if (stamp == stamps.end()) {
        QImage image(reach.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing);
        // The tile's own place on the device, moved by whole pixels onto the stamp.
        q.setTransform(device * QTransform::fromTranslate(-corner.x(), -corner.y()));
        kit::paintShapeInBands(q, tileReach(row, col), [&] { paintTile(q, row, col); });
        q.end();
        image.setDevicePixelRatio(p.device()->devicePixelRatio());
        ++m_tileDrawings;
        stamp = stamps.insert(stamps.end(), TileStamp{kind, fraction, std::move(image)});
    }
    // On whole device pixels the stamp is copied as it is.
    p.save();
    p.resetTransform();
    p.drawImage(QPointF(corner) / stamp->image.devicePixelRatio(), stamp->image);
    p.restore();
}

// Every tile of a colour looks the same: each is drawn once and laid down everywhere else, where drawing
// them all in bands worked out each tile's outlines again in every band it crosses.
void EndlessBoardView::paintTiles(QPainter& p, TileStamps& stamps) const
{
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            if (!kit::outsideBand(p, tileReach(i, j)))
                stampTile(p, stamps, i, j);
        }
    }
    if (currentLook() == Look::seniors)
        theme::paintWoodOver(p, kit::continuousRoundedRect(gridRect(), 0.2 * m_cell),
                             QStringLiteral("walnut"), 0.55);
}

void EndlessBoardView::paintCells(QPainter& p) const
{
    const QRectF grid = gridRect();
    theme::BlockArt art;
    art.cells = {{0, 0}};
    art.cell = m_cell;
    art.symbols = m_symbols;
    for (int i = 0; i < N * N; ++i) {
        if (m_grid[std::size_t(i)] < 0)
            continue;
        if (kit::outsideBand(p, cellReach(i)))
            continue;
        const QPointF at = grid.topLeft() + QPointF((i % N) * m_cell, (i / N) * m_cell);
        art.color = m_grid[std::size_t(i)];
        art.paint(p, at);
    }
}

// Where cell `i`'s drawing may reach: its shadow and lifted face stay within a third of a cell of it.
QRectF EndlessBoardView::cellReach(int i) const
{
    const QPointF at = gridRect().topLeft() + QPointF((i % N) * m_cell, (i / N) * m_cell);
    const double room = m_cell / 3 + 2;
    return QRectF(at, QSizeF(m_cell, m_cell)).adjusted(-room, -room, room, room);
}

// The cells as the kept picture knows them, a character each.
QString EndlessBoardView::cellsContent() const
{
    QString content;
    content.reserve(N * N);
    for (std::int8_t v : m_grid)
        content += QChar(u'a' + v + 1);
    return content;
}

// Where the cells differ from those of `kept` (as cellsContent gave them), as far as their drawings reach.
QRegion EndlessBoardView::changedCells(const QString& kept) const
{
    const QString now = cellsContent();
    QRegion changed;
    for (int i = 0; i < N * N; ++i) {
        if (i >= kept.size() || kept[i] != now[i])
            changed += cellReach(i).toAlignedRect();
    }
    return changed;
}

void EndlessBoardView::paintGems(QPainter& p) const
{
    const QRectF grid = gridRect();
    const double points = 0.55 * m_cell;
    for (int g : m_gems) {
        const QPointF centre = grid.topLeft() + QPointF((g % N + 0.5) * m_cell, (g / N + 0.5) * m_cell);
        const QRectF box(centre.x() - points / 2, centre.y() - points / 2, points, points);
        const QLinearGradient fill =
            kit::verticalGradient(box, {Qt::white, QColor(127, 232, 255), QColor(46, 139, 224)});
        kit::paintShadow(p, box.adjusted(-2, -2, 2, 2), {QColor(0, 0, 0, 140), 2, {0, 1.5}},
                         QStringLiteral("endless-gem|%1").arg(points), [points](QPainter& q) {
                             kit::drawSymbol(q, "diamond.fill", QPointF(points / 2 + 2, points / 2 + 2),
                                             points, Qt::black);
                         });
        kit::drawSymbol(p, "diamond.fill", centre, points, fill);
    }
}

// The glows lie under the blocks; the outlines and the ghost over them.
void EndlessBoardView::paintGlows(QPainter& p, double now) const
{
    if (!m_preview)
        return;
    const QRectF grid = gridRect();
    const LineGlow glow(m_cell, m_calm, m_glowBorn);
    for (int row : m_preview->rows)
        glow.paint(p, QRectF(grid.left(), grid.top() + row * m_cell, grid.width(), m_cell), now);
    for (int col : m_preview->cols)
        glow.paint(p, QRectF(grid.left() + col * m_cell, grid.top(), m_cell, grid.height()), now);
}

// Outlines of the completed lines, the gems, then the ghost on top.
void EndlessBoardView::paintPreview(QPainter& p) const
{
    if (!m_preview)
        return paintGems(p);
    const QRectF grid = gridRect();
    const double r = 0.15 * m_cell;
    QPen pen = kit::outlinePen(OUTLINE, std::max(0.06 * m_cell, 2.0));
    pen.setMiterLimit(10);
    for (int row : m_preview->rows)
        kit::strokeInside(p, QRectF(grid.left(), grid.top() + row * m_cell, grid.width(), m_cell), r, pen);
    for (int col : m_preview->cols)
        kit::strokeInside(p, QRectF(grid.left() + col * m_cell, grid.top(), m_cell, grid.height()), r, pen);
    paintGems(p);
    const theme::BlockArt ghost = ghostArt(m_preview->cells, m_preview->color, m_cell);
    const QRectF box(grid.topLeft() + QPointF(m_preview->x * m_cell, m_preview->y * m_cell),
                     ghost.canvasSize());
    // Its lifted face reaches a little above the box.
    const QRegion area = box.adjusted(-2, -0.2 * m_cell, 2, 2).toAlignedRect();
    kit::paintInBands(p, area, [&] { ghost.paint(p, box.topLeft()); });
}

void EndlessBoardView::paintBurst(QPainter& p, double now) const
{
    if (!m_burst)
        return;
    if (!m_burst->alive(now))
        return;
    // Sparks fly beyond the grid, up to the widget's edges, wherever the shake has moved the painter.
    kit::paintInBands(
        p, rect().adjusted(-width(), 0, width(), 0),
        [&] {
            p.translate(gridRect().topLeft());
            m_burst->paint(p, now);
        },
        kit::ROUNDED_PAINT_BAND);
}

double EndlessBoardView::shakeOffset(double now) const
{
    return m_shake.offsetAt(now);
}

// A still glow needs no frames; a pulsing one, a live burst or a shake does.
bool EndlessBoardView::busy(double now) const
{
    const bool glowing =
        m_preview && !(m_preview->rows.empty() && m_preview->cols.empty()) && !effectsStill(m_calm);
    const bool bursting = m_burst && now - m_burstBorn < EndlessBurst::BIG_SECONDS;
    return m_shake.running(now) || bursting || glowing;
}

QString EndlessBoardView::frameKey() const
{
    return QStringLiteral("%1|%2,%3").arg(m_cell).arg(m_gridOrigin.x()).arg(m_gridOrigin.y());
}

// A placed piece or a cleared line draws again only the cells around it.
void EndlessBoardView::paintCellsLayer(QPainter& p, const QRegion& part, double shake)
{
    const QString key =
        QStringLiteral("%1|%2|%3,%4").arg(m_symbols).arg(m_cell).arg(m_gridOrigin.x()).arg(m_gridOrigin.y());
    const QString cells = cellsContent();
    kit::paintByRect(p, part, [&] {
        p.translate(shake, 0);
        m_cellsLayer.paintChanging(
            p, QRectF(rect()), key, cells, [this](const QString& kept) { return changedCells(kept); },
            [this](QPainter& q) {
                kit::paintInBands(q, q.hasClipping() ? q.clipRegion() : QRegion(rect()),
                                  [&] { paintCells(q); });
            });
    });
}

// The cached pictures are laid one rectangle of the repainted part at a time: under a clip of several
// rectangles the raster engine would fill them line by line, sharing the lines out among its workers.
void EndlessBoardView::paintBoard(QPainter& p, double now, const QRegion& area)
{
    const QString frameKey = this->frameKey();
    const double shake = shakeOffset(now);
    const QRegion part = area.isEmpty() ? QRegion(rect()) : area;
    kit::paintByRect(p, part, [&] {
        // The tiles belong to the grid and shake with the cells on them; at rest frame and tiles are one
        // picture.
        if (shake == 0)
            return paintFloorLayer(p, frameKey);
        paintFrameLayer(p, frameKey);
        p.translate(shake, 0);
        // The grid area moves: the frame's floor under the grid (seen between the tiles) and the tiles.
        m_gridLayer.paint(p, QRectF(rect()), frameKey, [&](QPainter& q) {
            q.save();
            q.setClipRect(gridRect(), Qt::IntersectClip);
            paintFloorLayer(q, frameKey);
            q.restore();
        });
    });
    p.save();
    p.translate(shake, 0);
    paintGlows(p, now);
    p.restore();
    paintCellsLayer(p, part, shake);
    p.save();
    p.translate(shake, 0);
    paintPreview(p);
    paintBurst(p, now);
    p.restore();
}

void EndlessBoardView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBoard(p, m_timeline.now(), event->region());
}

void EndlessBoardView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = m_tapLayer && event->button() == Qt::LeftButton && gridRect().contains(event->position());
}

void EndlessBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (m_tapLayer && gridRect().contains(event->position()))
        Q_EMIT tapped(event->position() - gridRect().topLeft());
}

} // namespace blocks
