// The board through the accessibility tree, as a screen reader walks it: one
// container, then each door and each block on the board as an element of its
// own, with its label and its place on screen; a block that leaves is gone
// from the tree.
#include "puzzle_test_fixture.h"
#include "ui/puzzle/board_view.h"

#include <QAccessible>

using namespace puzzle;
using namespace puzzle_test;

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
    // Doors in the level's order, then the blocks: A red with two cells, B yellow with three, C green with
    // one.
    EXPECT_EQ(names(board), (QStringList{QStringLiteral("Door Red"), QStringLiteral("Door Yellow / Green"),
                                         QStringLiteral("Door Green"), QStringLiteral("Red block, cells: 2"),
                                         QStringLiteral("Yellow block, cells: 3"),
                                         QStringLiteral("Green block, cells: 1")}));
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
    ASSERT_EQ(board->childCount(), 6);
    QAccessibleInterface* green = board->child(5);
    BoardView* b = view.board();
    // A moves down within the board and keeps its element; C then slides out through the green door on the
    // left.
    drag(b, b->blockCentre(0), b->cellCentre(0.5, 2), 12);
    settle(2);
    ASSERT_EQ(s.state().moves, 1);
    EXPECT_EQ(board->childCount(), 6);
    drag(b, b->blockCentre(2), b->cellCentre(-1.8, 4), 12);
    settle(2);
    ASSERT_LT(s.state().px[2], 0);
    EXPECT_EQ(board->childCount(), 5);
    EXPECT_FALSE(names(board).contains(QStringLiteral("Green block, cells: 1")));
    EXPECT_FALSE(green->isValid());
}

} // namespace
