// The Endless board's accessible container: a cell index is an element's key.
#include "ui/blocks/endless_board_accessible.h"

#include "session/localization.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/theme/color_names.h"

#include <algorithm>

namespace blocks {
namespace {

// Has to match the board's grid of 64 cells. Keys run row by row, key = row * 8 + column, from 0
// to 63.
constexpr int SIDE = 8;

} // namespace

EndlessBoardAccessible::EndlessBoardAccessible(EndlessBoardView* board)
    : kit::ElementsAccessible(board, QAccessible::Pane)
{
}

EndlessBoardView* EndlessBoardAccessible::board() const
{
    return static_cast<EndlessBoardView*>(widget());
}

QString EndlessBoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return l10n::qtr("boardLabel");
    if (t != QAccessible::Description)
        return QAccessibleWidget::text(t);
    const auto& grid = board()->grid();
    // A negative value marks an empty cell; 0 is already a colour.
    const auto filled = std::count_if(grid.begin(), grid.end(), [](std::int8_t c) { return c >= 0; });
    return l10n::qtr("readerFilled", {std::int64_t(filled), SIDE * SIDE});
}

QList<int> EndlessBoardAccessible::keys() const
{
    QList<int> list;
    const auto& grid = board()->grid();
    const auto& gems = board()->gems();
    for (int i = 0; i < SIDE * SIDE; ++i) {
        // A gem on an empty cell is listed too. Keys come in ascending order, each once.
        if (grid[std::size_t(i)] >= 0 || std::find(gems.begin(), gems.end(), i) != gems.end())
            list << i;
    }
    return list;
}

// The key indexes the grid unchecked, so it must be one from keys().
QString EndlessBoardAccessible::elementName(int key) const
{
    const auto& gems = board()->gems();
    const std::int8_t color = board()->grid()[std::size_t(key)];
    QStringList parts;
    if (color >= 0)
        parts << theme::colorName(color);
    // Rows and columns are spoken from 1: key 19 is row 3, column 4.
    parts << l10n::qtr("readerAt", {key / SIDE + 1, key % SIDE + 1});
    if (std::find(gems.begin(), gems.end(), key) != gems.end())
        parts << l10n::qtr("readerGem");
    return parts.join(QStringLiteral(", "));
}

QRectF EndlessBoardAccessible::elementRect(int key) const
{
    const QRectF grid = board()->gridRect();
    const qreal cell = grid.width() / SIDE;
    // In the board widget's coordinates, at rest: the shake is not followed. With cells of 40, key
    // 19 lies 120 right of and 80 below the grid's corner.
    return {grid.left() + (key % SIDE) * cell, grid.top() + (key / SIDE) * cell, cell, cell};
}

} // namespace blocks
