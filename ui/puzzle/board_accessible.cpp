// The board's accessible container: the keys, names and places of its elements.
#include "ui/puzzle/board_accessible.h"

#include "session/localization.h"
#include "ui/puzzle/block_painter.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/fixture_painter.h"
#include "ui/theme/block_art.h"
#include "ui/theme/color_names.h"

namespace puzzle {
namespace {

// A key is its kind times KIND plus its index within the kind; kinds in reading order.
enum Kind { door, block, bar, fountain, wall };
// A key is kind * 65536 + index, so block 3 is 65539, and dividing and taking the remainder give
// back 1 and 3. An index must stay below 65536, or its key would read as one of the next kind.
constexpr int KIND = 1 << 16;

QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}

// "row 3, column 2", counted from 1 at the top-left cell.
QString place(std::int64_t x, std::int64_t y)
{
    // The row is spoken first, so y goes in ahead of x: the zero-based cell x = 1, y = 2 gives row
    // 3, column 2.
    return l10n::qtr("readerAt", {y + 1, x + 1});
}

// "left edge, row 3" or "top edge, columns 2 to 3": the board's side a door stands on and the rows or
// columns it spans there.
QString doorPlace(const GateDef& gate)
{
    // Indexed by the numeric value of gate.side, so this order has to match the enumerators of
    // Side.
    static constexpr const char* SIDES[] = {"readerEdgeLeft", "readerEdgeRight", "readerEdgeTop",
                                            "readerEdgeBottom"};
    const bool alongRows = gate.side == Side::left || gate.side == Side::right;
    const std::int64_t first = gate.start + 1;
    // A length below 1 counts as 1, so the span never ends before it starts. Start 1 with length 2
    // gives 2 to 3, while start 2 with length 1 gives 3 to 3 and takes the singular wording.
    const std::int64_t last = gate.start + std::max<std::int64_t>(gate.length, 1);
    const QString span = first == last ? l10n::qtr(alongRows ? "readerRow" : "readerColumn", {first})
                                       : l10n::qtr(alongRows ? "readerRows" : "readerColumns", {first, last});
    return joined({l10n::qtr(SIDES[int(gate.side)]), span});
}

// The number at the end is how many cells the block has, not its index.
QString blockWords(const BlockDef& def)
{
    return theme::colorName(def.color) + QLatin1Char(' ') + l10n::qtr("blockLabel") + QLatin1Char(' ') +
           QString::number(def.cells.size());
}

QString movesAlong(bool across)
{
    return l10n::qtr(across ? "readerMovesAcross" : "readerMovesDown");
}

} // namespace

BoardAccessible::BoardAccessible(BoardView* board) : kit::ElementsAccessible(board, QAccessible::Pane) {}

BoardView* BoardAccessible::board() const
{
    // The cast holds because the constructor accepts only a BoardView and hands it on as the
    // widget.
    return static_cast<BoardView*>(widget());
}

// Without a session the list is empty. The name and rectangle methods dereference the session
// unchecked, so they need a key listed for the session that is still set.
QList<int> BoardAccessible::keys() const
{
    QList<int> list;
    const GameSession* session = board()->session();
    if (!session)
        return list;
    const Level& level = session->level();
    const auto add = [&list](Kind kind, std::size_t count, const auto& shown) {
        for (std::size_t i = 0; i < count; ++i) {
            // Hidden elements are skipped without renumbering the rest, so a block keeps its key
            // when others leave the board.
            if (shown(int(i)))
                list << kind * KIND + int(i);
        }
    };
    const auto always = [](int) { return true; };
    // The calls follow the order of Kind, which keeps the keys ascending and in reading order.
    add(door, level.gates.size(), always);
    add(block, level.blocks.size(), [this](int i) { return board()->blockOnBoard(i); });
    add(bar, std::min<std::size_t>(level.bars.size(), MAX_BARS), always);
    // Only fountains with something to show are listed; fountainName and elementRect rely on this
    // when they dereference the result of fountainShow.
    add(fountain, std::min<std::size_t>(level.gens.size(), MAX_GENS), [session](int f) {
        return FixturePainter::fountainShow(session->rules(), session->state(), f).has_value();
    });
    add(wall, level.walls.size(), always);
    return list;
}

QString BoardAccessible::elementName(int key) const
{
    const Level& level = board()->session()->level();
    const int index = key % KIND;
    // Undoes the packing done in keys(); a kind outside the enum falls through to an empty name.
    switch (Kind(key / KIND)) {
    case door: {
        const GateDef& gate = level.gates[std::size_t(index)];
        return joined({FixturePainter::doorLabel(gate), doorPlace(gate)});
    }
    case block:
        return blockName(index);
    case bar:
        return barName(index);
    case fountain:
        return fountainName(index);
    case wall: {
        const Cell c = level.walls[std::size_t(index)];
        return joined({l10n::qtr("readerWall"), place(c.x, c.y)});
    }
    }
    return {};
}

QString BoardAccessible::blockName(int i) const
{
    const GameSession& session = *board()->session();
    // The art is built only to read its marks, so a cell size of 1 and no symbols will do.
    const theme::BlockArt art = BlockPainter::artOf(session, i, 1, false);
    // The place comes from the current state, while colour and cell count come from the level's
    // definition, so the name changes as the block moves.
    QStringList parts{blockWords(session.level().blocks[std::size_t(i)]),
                      place(session.state().px[std::size_t(i)], session.state().py[std::size_t(i)])};
    if (art.lock)
        parts << movesAlong(*art.lock == Axis::horizontal);
    if (art.frozen)
        parts << l10n::qtr("readerIce");
    // The test is whether a fuse count is present, not whether it differs from zero.
    if (art.fuseLeft)
        parts << l10n::qtr("readerFuse", {std::int64_t(*art.fuseLeft)});
    if (art.twin)
        parts << l10n::qtr("readerTwin");
    return joined(parts);
}

QString BoardAccessible::barName(int i) const
{
    const GameSession& session = *board()->session();
    const BarDef& def = session.level().bars[std::size_t(i)];
    // This is the coordinate that changes as the bar travels; def.fixed is the other one. A
    // horizontal bar with fixed 1 and position 3 is spoken as row 4, column 2.
    const std::int64_t pos = session.state().bpos[std::size_t(i)];
    // A bar along a row moves up and down, one along a column left and right.
    return joined({l10n::qtr("readerElevator"),
                   def.horizontal ? place(def.fixed, pos) : place(pos, def.fixed),
                   movesAlong(!def.horizontal)});
}

QString BoardAccessible::fountainName(int f) const
{
    const GameSession& session = *board()->session();
    // The head block of the queue supplies the colour and size, and its starting cell in the level
    // serves as the fountain's place.
    const FountainShow show = *FixturePainter::fountainShow(session.rules(), session.state(), f);
    const BlockDef& next = session.level().blocks[std::size_t(show.head)];
    return joined({l10n::qtr("readerFountain"), place(next.x, next.y), blockWords(next),
                   l10n::qtr("readerWaiting", {show.count})});
}

// Results are in widget points. Whatever is computed here in board coordinates has the board's
// origin added, while door and block rectangles are returned as the view gives them.
QRectF BoardAccessible::elementRect(int key) const
{
    const BoardView* view = board();
    const BoardGeometry& g = view->boardGeometry();
    const GameSession& session = *view->session();
    const int index = key % KIND;
    switch (Kind(key / KIND)) {
    case door:
        return view->doorRect(index);
    case block:
        return view->blockRect(index);
    case bar:
        return FixturePainter::barStrip(g, session.level().bars[std::size_t(index)],
                                        session.state().bpos[std::size_t(index)])
            .translated(g.origin);
    case fountain: {
        const auto show = FixturePainter::fountainShow(session.rules(), session.state(), index);
        const BlockDef& next = session.level().blocks[std::size_t(show->head)];
        return {g.origin + g.toBoard(QPointF(next.x, next.y)),
                QSizeF(next.width() * g.cell, next.height() * g.cell)};
    }
    case wall: {
        const Cell c = session.level().walls[std::size_t(index)];
        // With origin (10, 20), margin 22.4 and cell 40, the wall at (2, 1) starts at (112.4,
        // 82.4) and is 40 by 40.
        return {g.origin + g.toBoard(QPointF(c.x, c.y)), QSizeF(g.cell, g.cell)};
    }
    }
    return {};
}

} // namespace puzzle
