// The block-placing screen's sizes and rectangles.
#include "ui/blocks/endless_layout.h"

#include "ui/blocks/endless_booster_bar.h"

#include <algorithm>
#include <cmath>

namespace blocks {
namespace {

constexpr double WIDE_MIN_WIDTH = 700;
constexpr double WIDE_ASPECT = 1.25;
constexpr double SLOT_GAP_ROW_CELLS = 0.7;   // between the two columns
constexpr double SLOT_GAP_RIGHT_CELLS = 0.3; // between the standing tray and the bottom bar
constexpr double BAR_CELL = 55;
constexpr double BAR_MAX = 1.7;

QRectF centredIn(QSizeF size, double left, double width, double top)
{
    return {left + (width - size.width()) / 2, top, size.width(), size.height()};
}

// The grid inside a box, its corner on whole points so that the tiles stay crisp; the box follows it.
void placeGrid(Arrangement& a, double cell)
{
    const double frame = FRAME_CELLS * cell;
    a.grid = QRectF(std::round(a.boardBox.left() + frame), std::round(a.boardBox.top() + frame), 8 * cell,
                    8 * cell);
    a.boardBox = a.grid.adjusted(-frame, -frame, frame, frame);
}

std::array<QRectF, 3> slotRow(QSizeF slot, double left, double width, double top)
{
    const double total = 3 * slot.width() + 2 * SLOT_SPACING;
    double x = left + (width - total) / 2;
    std::array<QRectF, 3> slots;
    for (QRectF& r : slots) {
        r = QRectF(QPointF(x, top), slot);
        x += slot.width() + SLOT_SPACING;
    }
    return slots;
}

std::array<QRectF, 3> slotColumn(QSizeF slot, double left, double width, double top)
{
    std::array<QRectF, 3> slots;
    double y = top;
    for (QRectF& r : slots) {
        r = centredIn(slot, left, width, y);
        y += slot.height() + SLOT_SPACING;
    }
    return slots;
}

// One column: header, strip, board box, tray row and bottom bar, with four spacers sharing what is left.
// When even the spacing does not fit, the gaps shrink before anything overlaps.
Arrangement arrangeColumn(const Metrics& m, const PartSizes& parts, const QRectF& inner)
{
    const QSizeF slot = slotSize(m.cell, false);
    const double box = BOX_CELLS * m.cell;
    const double fixed = parts.header + parts.strip + box + slot.height() + parts.bottomBar.height();
    const double slack = inner.height() - fixed;
    constexpr int GAPS = 8;
    const double gap = std::clamp(slack / GAPS, 0.0, COLUMN_SPACING);
    const double spacer = std::max(0.0, (slack - GAPS * gap) / 4);
    const double left = inner.left();
    const double width = inner.width();
    Arrangement a;
    double y = inner.top();
    a.header = QRectF(left, y, width, parts.header);
    y += parts.header + gap;
    a.strip = QRectF(left, y, width, parts.strip);
    y += parts.strip + gap + spacer + gap;
    a.boardBox = centredIn({box, box}, left, width, y);
    placeGrid(a, m.cell);
    y += box + gap + spacer + gap;
    a.slots = slotRow(slot, left, width, y);
    y += slot.height() + gap + spacer + gap;
    const QSizeF bar(std::min(parts.bottomBar.width(), width), parts.bottomBar.height());
    a.bottomBar = centredIn(bar, left, width, y);
    return a;
}

// Two columns under the header: the strip above the board on the left, the standing tray above the
// bottom bar on the right, the pair centred both ways in the room below the header.
Arrangement arrangeWide(const Metrics& m, const PartSizes& parts, const QRectF& inner)
{
    const QSizeF slot = slotSize(m.cell, true);
    const double box = BOX_CELLS * m.cell;
    const QSizeF bar(parts.bottomBar.width(), parts.bottomBar.height());
    const double leftW = box;
    const double rightW = std::max(slot.width(), bar.width());
    const double leftH = parts.strip + COLUMN_SPACING + box;
    const double trayH = 3 * slot.height() + 2 * SLOT_SPACING;
    const double rightH = trayH + SLOT_GAP_RIGHT_CELLS * m.cell + bar.height();
    const double rowW = leftW + SLOT_GAP_ROW_CELLS * m.cell + rightW;
    const double rowH = std::max(leftH, rightH);
    Arrangement a;
    a.header = QRectF(inner.left(), inner.top(), inner.width(), parts.header);
    const double below = inner.top() + parts.header + COLUMN_SPACING;
    const double rowTop = below + std::max(0.0, (inner.bottom() - below - rowH) / 2);
    const double rowLeft = inner.left() + (inner.width() - rowW) / 2;
    const double leftTop = rowTop + (rowH - leftH) / 2;
    a.strip = QRectF(rowLeft, leftTop, leftW, parts.strip);
    a.boardBox = QRectF(rowLeft, leftTop + parts.strip + COLUMN_SPACING, box, box);
    placeGrid(a, m.cell);
    const double rightLeft = rowLeft + leftW + SLOT_GAP_ROW_CELLS * m.cell;
    const double rightTop = rowTop + (rowH - rightH) / 2;
    a.slots = slotColumn(slot, rightLeft, rightW, rightTop);
    a.bottomBar = centredIn(bar, rightLeft, rightW, rightTop + trayH + SLOT_GAP_RIGHT_CELLS * m.cell);
    return a;
}

} // namespace

bool isWide(QSizeF content)
{
    return content.width() > WIDE_MIN_WIDTH && content.width() > WIDE_ASPECT * content.height();
}

double cellSize(QSizeF content, double lookScale)
{
    const bool wide = isWide(content);
    // One column too narrow for a booster's hint beside the buttons keeps room for it above them.
    const double hintRoom = wide ? 0 : EndlessBoosterBar::roomAbove(content.width() - 2 * PLAY_PADDING);
    const double reserve = std::max(lookScale, 1.0) * (wide ? 195 : 200) + hintRoom;
    const double rowsFit = (content.height() - reserve) / (wide ? 8.7 : 11.4);
    const double columnsFit =
        (std::min(content.width(), wide ? 1800.0 : 1000.0) - (wide ? 24 : 12)) / (wide ? 12.3 : 8.7);
    return std::max(MIN_CELL, std::floor(std::min(rowsFit, columnsFit)));
}

double overlayScale(QSizeF content)
{
    const double s = std::min(content.width() / 600, content.height() / 680);
    return s > 2.5 ? 2.5 : std::max(s, 1.0);
}

double barScale(double cell, bool wide)
{
    return wide ? std::clamp(cell / BAR_CELL, 1.0, BAR_MAX) : 1.0;
}

double trayCell(double cell, bool wide)
{
    return (wide ? 0.45 : 0.5) * cell;
}

QSizeF slotSize(double cell, bool wide)
{
    return wide ? QSizeF(2.9 * cell, 2.2 * cell) : QSizeF(2.7 * cell, 2.7 * cell);
}

QString backdropName(bool daily, std::optional<int> level)
{
    if (level)
        return QStringLiteral("ch%1").arg((*level - 1) / 10 * 3 + 2);
    return daily ? QStringLiteral("ch7") : QStringLiteral("home");
}

Metrics metricsFor(QSizeF content, double lookScale)
{
    Metrics m;
    m.content = content;
    m.wide = isWide(content);
    m.cell = cellSize(content, lookScale);
    m.trayCell = trayCell(m.cell, m.wide);
    m.barScale = barScale(m.cell, m.wide);
    m.overlayScale = overlayScale(content);
    return m;
}

Arrangement arrange(const Metrics& metrics, const PartSizes& parts)
{
    const QRectF inner = QRectF(QPointF(0, 0), metrics.content)
                             .adjusted(PLAY_PADDING, PLAY_PADDING, -PLAY_PADDING, -PLAY_PADDING);
    return metrics.wide ? arrangeWide(metrics, parts, inner) : arrangeColumn(metrics, parts, inner);
}

} // namespace blocks
