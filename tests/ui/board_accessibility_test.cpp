// The board through the accessibility tree, as a screen reader walks it from
// the window: one container, then each door, each block on the board (with
// its row and column and its marks), each elevator, fountain and wall as an
// element of its own, with its name and its place on screen; a block that
// leaves is gone from the tree. The clock pill reads what it shows, and the
// status line under the board is a notification named by its text.
#include "accessible_tree.h"
#include "puzzle_test_fixture.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/game_hud.h"
#include "ui/puzzle/status_banner.h"

#include <QAccessible>

using namespace puzzle;
using namespace puzzle_test;
using uitest::findNamed;

namespace {

class BoardAccessibilityTest : public PuzzleTest {
  protected:
    static QStringList names(QAccessibleInterface* board)
    {
        QStringList list;
        for (int i = 0; i < board->childCount(); ++i)
            list << board->child(i)->text(QAccessible::Name);
        return list;
    }
};

TEST_F(BoardAccessibilityTest, EachDoorAndBlockIsAnElementWithItsLabel)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view.board());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Game board"));
    // Doors in the level's order, each with its side and the rows or columns it spans, then the blocks:
    // A red with two cells, B yellow with three, C green with one.
    EXPECT_EQ(names(board), (QStringList{QStringLiteral("Door Red, right edge, row 1"),
                                         QStringLiteral("Door Yellow / Green, bottom edge, columns 2 to 4"),
                                         QStringLiteral("Door Green, left edge, rows 4 to 5"),
                                         QStringLiteral("Red block, cells: 2, row 1, column 1"),
                                         QStringLiteral("Yellow block, cells: 3, row 3, column 3"),
                                         QStringLiteral("Green block, cells: 1, row 5, column 5"),
                                         QStringLiteral("Wall, row 2, column 4"),
                                         QStringLiteral("Wall, row 4, column 1")}));
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* element = board->child(i);
        EXPECT_EQ(element->parent(), board);
        EXPECT_EQ(board->indexOfChild(element), i);
        EXPECT_EQ(board->child(i), element); // the same element each time it is asked for
        EXPECT_TRUE(board->rect().contains(element->rect())) << i;
    }
}

TEST_F(BoardAccessibilityTest, AnElementStandsWhereItsBlockIsDrawnAndIsFoundThere)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    BoardView* boardView = view.board();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(boardView);
    const int doors = int(s.level().gates.size());
    for (int block = 0; block < int(s.level().blocks.size()); ++block) {
        SCOPED_TRACE(block);
        QAccessibleInterface* element = board->child(doors + block);
        const QPoint centre = boardView->mapToGlobal(boardView->blockCentre(block).toPoint());
        // Block B is an L: its box's centre is not on it, but its first cell is.
        const QPoint firstCell = boardView->mapToGlobal(onBlock(*boardView, block).toPoint());
        EXPECT_LE((element->rect().center() - centre).manhattanLength(), 2);
        EXPECT_EQ(board->childAt(firstCell.x(), firstCell.y()), element);
    }
}

TEST_F(BoardAccessibilityTest, ABlockThatLeavesIsGoneFromTheTree)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view.board());
    ASSERT_EQ(board->childCount(), 8);
    QAccessibleInterface* green = board->child(5);
    BoardView* b = view.board();
    // A moves down within the board and keeps its element; C then slides out through the green door on the
    // left.
    drag(b, b->blockCentre(0), b->cellCentre(0.5, 2), 12);
    settle(2);
    ASSERT_EQ(s.state().moves, 1);
    EXPECT_EQ(board->childCount(), 8);
    drag(b, b->blockCentre(2), b->cellCentre(-1.8, 4), 12);
    settle(2);
    ASSERT_LT(s.state().px[2], 0);
    EXPECT_EQ(board->childCount(), 7);
    EXPECT_FALSE(names(board).contains(QStringLiteral("Green block, cells: 1, row 5, column 5")));
    EXPECT_FALSE(green->isValid());
}

// Every kind of fixture and mark once: an arrow block, an iced block, a fused
// block, an elevator along row 4, a wall, and a fountain where A stands with
// two blocks waiting.
Level workshop()
{
    Level level =
        levelFromPicture({"A....", ".B...", "..C..", "....#", "....."}, {door(Side::right, 0, 2, {0})});
    level.blocks[0].lock = Axis::horizontal;
    level.blocks[1].frozen = true;
    level.blocks[2].fuse = 5;
    level.bars = {{true, 1, 2, 3, 3, 3, 0}};
    for (int color : {3, 4}) {
        level.blocks.push_back(fixtures::block({{0, 0}}, color, 0, 0));
        level.blocks.back().queued = true;
    }
    level.gens = {{3, 4}};
    level.par = 4;
    return level;
}

TEST_F(BoardAccessibilityTest, FixturesAndMarksAreNamedWhereTheyStandFromTheWindow)
{
    GameSession& s = makeSession(workshop());
    GameView& view = makeView(s);
    BoardView* b = view.board();
    struct Case {
        const char* name;
        QPointF cell; // the centre of the element's first cell, in cells
    };
    const Case cases[] = {
        {"Red block, cells: 1, row 1, column 1, moves left and right", {0.5, 0.5}},
        {"Yellow block, cells: 1, row 2, column 2, ice", {1.5, 1.5}},
        {"Green block, cells: 1, row 3, column 3, fuse 5", {2.5, 2.5}},
        {"Elevator, row 4, column 2, moves up and down", {2, 3.5}},
        {"Fountain, row 1, column 1, Blue block, cells: 1, waiting: 2", {0.5, 0.5}},
        {"Wall, row 4, column 5", {4.5, 3.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* element = findNamed(b, QAccessible::Graphic, QString::fromUtf8(c.name));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->parent(), QAccessible::queryAccessibleInterface(b));
        const QPoint centre = b->mapToGlobal(b->cellCentre(c.cell.x() - 0.5, c.cell.y() - 0.5).toPoint());
        EXPECT_LE((element->rect().center() - centre).manhattanLength(), 3);
    }
}

TEST_F(BoardAccessibilityTest, TwoLikeBlocksAreToldApartByWhereTheyStand)
{
    Level level = levelFromPicture({"A..", "...", "..B"}, {door(Side::right, 0, 1, {0})});
    level.blocks[1].color = 0;
    level.par = 2;
    GameSession& s = makeSession(level);
    GameView& view = makeView(s);
    const QStringList list = names(QAccessible::queryAccessibleInterface(view.board()));
    EXPECT_TRUE(list.contains(QStringLiteral("Red block, cells: 1, row 1, column 1")))
        << list.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Red block, cells: 1, row 3, column 3")));
}

// The clock pill reads what it shows after the word for time: the time left, or the word for relax.
TEST_F(BoardAccessibilityTest, TheClockPillReadsWhatItShows)
{
    for (const bool relax : {false, true}) {
        SCOPED_TRACE(relax);
        settings.setRelax(relax);
        GameSession& s = makeSession(garden());
        GameView& view = makeView(s);
        ClockPill* pill = view.hud()->clock();
        const QString shown = relax ? QStringLiteral("Relax") : pill->text();
        ASSERT_EQ(pill->text(), shown);
        QAccessibleInterface* read = findNamed(&view, QAccessible::NoRole, QStringLiteral("Time ") + shown);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->rect(), uitest::screenRect(pill, QRectF(pill->rect())));
    }
}

TEST_F(BoardAccessibilityTest, TheStatusLineIsANotificationNamedByItsText)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    auto* banner = view.findChild<StatusBanner*>();
    ASSERT_NE(banner, nullptr);
    banner->setContent(QStringLiteral("Tap a block to smash it."), false, false);
    QAccessibleInterface* status =
        findNamed(&view, QAccessible::Notification, QStringLiteral("Tap a block to smash it."));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->rect(), uitest::screenRect(banner, QRectF(banner->rect())));
    banner->setContent(QString(), false, false);
    EXPECT_EQ(status->text(QAccessible::Name), QString());
}

} // namespace
