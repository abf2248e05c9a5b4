// The block-placing screen through the accessibility tree, walked from the
// window as a screen reader does: the board's filled cells by colour, row and
// column, with their gems; the tray's pieces by colour, size and shape; the
// score strip with the word for the score; and the cards drawn through the
// card layer's scene, found inside the window where they are drawn, as large
// as they are drawn, and pressed through their actions; each end card heard as
// it comes, with the keyboard on its primary button, and the screen under a
// card out of the reader's reach.
#include "accessible_tree.h"
#include "endless_view_fixture.h"
#include "session/localization.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_tray_slot.h"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGraphicsProxyWidget>

using namespace endless_test;
using uitest::findNamed;

namespace {

class EndlessAccessibilityTest : public EndlessViewTest {};

// A classic run with two filled cells and a tray of an L, a bar and an empty slot.
EndlessGame twoCells()
{
    EndlessGrid grid = emptyGrid();
    grid[std::size_t(cellIndex(0, 0))] = 0;
    grid[std::size_t(cellIndex(7, 2))] = 3;
    return classic(
        grid, {pieceOf({{0, 0}, {0, 1}, {1, 1}}, 4), pieceOf({{0, 0}, {1, 0}, {2, 0}}, 1), std::nullopt});
}

// A run that has ended: every other cell filled, so no 2 x 2 square fits.
EndlessGame stuckGame()
{
    EndlessGame game = EndlessGame::newGame(99);
    for (int i = 0; i < 64; ++i)
        game.grid[std::size_t(i)] = std::int8_t((i % 8 + i / 8) % 2 == 0 ? 2 : -1);
    for (auto& slot : game.tray)
        slot = pieceOf({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1);
    game.over = true;
    return game;
}

TEST_F(EndlessAccessibilityTest, FilledCellsAreNamedByColourRowAndColumnWhereTheyStand)
{
    progress.markTutorialSeen("help.endless"); // the first run's help card would cover the board
    open({}, twoCells());
    blocks::EndlessBoardView* board = view->board();
    QAccessibleInterface* container = QAccessible::queryAccessibleInterface(board);
    EXPECT_EQ(container->text(QAccessible::Name), QStringLiteral("Game board"));
    EXPECT_EQ(container->text(QAccessible::Description), QStringLiteral("cells filled: 2 of 64"));
    ASSERT_EQ(container->childCount(), 2);
    const struct {
        const char* name;
        int x, y;
    } cases[] = {{"Red, row 1, column 1", 0, 0}, {"Blue, row 3, column 8", 7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* cell = findNamed(view.get(), QAccessible::Graphic, QString::fromUtf8(c.name));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->parent(), container);
        const QPoint centre = view->mapToGlobal(cellCentre(c.x, c.y).toPoint());
        EXPECT_LE((cell->rect().center() - centre).manhattanLength(), 2);
        EXPECT_EQ(container->childAt(centre.x(), centre.y()), cell);
    }
}

TEST_F(EndlessAccessibilityTest, AGemIsNamedWithItsCellAndTheBoardFollowsItsCells)
{
    blocks::EndlessBoardView board;
    board.resize(400, 400);
    board.show();
    EndlessGrid grid = emptyGrid();
    grid[std::size_t(cellIndex(2, 5))] = 1;
    board.setBoard(grid, {cellIndex(2, 5)}, false, false);
    QAccessibleInterface* container = QAccessible::queryAccessibleInterface(&board);
    ASSERT_EQ(container->childCount(), 1);
    EXPECT_EQ(container->child(0)->text(QAccessible::Name), QStringLiteral("Yellow, row 6, column 3, gem"));
    QAccessibleInterface* held = container->child(0);
    board.setBoard(emptyGrid(), {}, false, false);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_FALSE(held->isValid());
}

TEST_F(EndlessAccessibilityTest, TrayPiecesAreNamedByColourSizeAndShape)
{
    progress.markTutorialSeen("help.endless"); // the first run's help card would cover the board
    open({}, twoCells());
    const struct {
        const char* name;
        const char* shape;
    } cases[] = {{"Purple piece, cells: 3, 2 × 2", "■□ / ■■"},
                 {"Yellow piece, cells: 3, 3 × 1", "■■■"},
                 {"Empty slot", ""}};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        QAccessibleInterface* element =
            findNamed(view.get(), QAccessible::Graphic, QString::fromUtf8(cases[slot].name));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Description), QString::fromUtf8(cases[slot].shape));
        EXPECT_EQ(element->rect(), uitest::screenRect(view->slot(slot), QRectF(view->slot(slot)->rect())));
    }
}

TEST_F(EndlessAccessibilityTest, TheScoreStripSaysWhichNumberIsTheScore)
{
    EndlessGame game = twoCells();
    game.score = 104;
    progress.markTutorialSeen("help.endless"); // the first run's help card would cover the strip
    open({}, game);
    EXPECT_NE(findNamed(view.get(), QAccessible::NoRole, QStringLiteral("Score 104, Best 104")), nullptr);
}

TEST_F(EndlessAccessibilityTest, TheEndCardStandsInTheWindowWhereItIsDrawnAndItsButtonsPress)
{
    open({}, stuckGame(), {1200, 1000});
    blocks::EndlessOverlay* overlay = view->overlay();
    ASSERT_GT(overlay->scale(), 1.4);
    QWidget* panel = overlay->panel(blocks::EndlessOverlay::Layer::end);
    ASSERT_NE(panel, nullptr);
    // Found from the window, as a dialog named by its title, with the card's own buttons inside.
    QAccessibleInterface* card = findNamed(view.get(), QAccessible::Dialog, l10n::qtr("noRoom"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->window(), view->windowHandle());
    auto* home = panel->findChild<QAbstractButton*>(QStringLiteral("home"));
    ASSERT_NE(home, nullptr);
    QAccessibleInterface* button = uitest::findIn(card, QAccessible::Button, home->accessibleName());
    ASSERT_NE(button, nullptr);
    // Where the player sees the button: its corners as the scene draws them.
    const QPointF topLeft = overlay->mapFromCard(home, QPointF(0, 0));
    const QPointF bottomRight = overlay->mapFromCard(home, QPointF(home->width(), home->height()));
    const QRect drawn(overlay->mapToGlobal(topLeft.toPoint()), overlay->mapToGlobal(bottomRight.toPoint()));
    EXPECT_LE((button->rect().topLeft() - drawn.topLeft()).manhattanLength(), 2);
    EXPECT_LE((button->rect().bottomRight() - drawn.bottomRight()).manhattanLength(), 4);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(overlay)->childAt(drawn.center().x(), drawn.center().y()),
              card);
    // The embedded card is no window of its own.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; i < root->childCount(); ++i) {
        const auto* window = qobject_cast<const QWidget*>(root->child(i)->object());
        EXPECT_FALSE(window && window->graphicsProxyWidget() && window->isAncestorOf(panel));
    }
    // Pressed as a screen reader presses it.
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press animates the click first, on the event loop's own timers.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            wait(100);
            return closes == 1;
        },
        30000));
    wait(1000);
    EXPECT_EQ(closes, 1);
}

TEST_F(EndlessAccessibilityTest, ACardThatLeavesIsGoneFromTheTree)
{
    open({}, twoCells());
    blocks::EndlessOverlay* overlay = view->overlay();
    ASSERT_NE(overlay->panel(blocks::EndlessOverlay::Layer::help), nullptr); // the first run's help
    QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(overlay);
    ASSERT_EQ(layer->childCount(), 1);
    EXPECT_EQ(layer->child(0)->role(), QAccessible::Dialog);
    overlay->dismiss(blocks::EndlessOverlay::Layer::help);
    settle();
    EXPECT_EQ(layer->childCount(), 0);
    EXPECT_TRUE(layer->state().invisible);
}

// An end card comes as a reader hears it: the keyboard lands on the card's primary button inside a dialog
// named by the card's title, so Return acts at once; the board and tray under the card are out of the tree
// while it stands. Once the card has acted and left, the keyboard rests on the board, which readers name.
TEST_F(EndlessAccessibilityTest, AnEndCardIsHeardWithTheKeyboardOnItsPrimaryButton)
{
    progress.update([](ProgressData& d) { d.coins = 500; });
    progress.markTutorialSeen("help.endless");
    progress.markTutorialSeen("help.adventure");
    EndlessGame revived = stuckGame();
    revived.revived = true;
    EndlessGame outOfMoves = EndlessGame::newAdventure(AdventureLevel::generate(4));
    outOfMoves.moves = outOfMoves.adv->limit;
    outOfMoves.over = true;
    // A gems level one hammer blow from its win.
    EndlessGame nearlyWon = EndlessGame::newAdventure(AdventureLevel::generate(1));
    nearlyWon.moves = 6;
    const int gem = nearlyWon.adv->gems.front();
    nearlyWon.adv->gems = {gem};
    nearlyWon.grid[std::size_t(gem)] = 3;
    const struct Case {
        const char* name;
        EndlessSession::Flavour flavour;
        EndlessGame game;
        bool winWithHammer;
        QString title;
        QString primary;
        std::function<bool()> pressed;
    } cases[] = {
        {"game over",
         {},
         stuckGame(),
         false,
         l10n::qtr("noRoom"),
         l10n::qtr("reviveBtn", {EndlessSession::REVIVE_PRICE}),
         [this] { return !session->game().over; }},
        {"game over, revived before",
         {},
         revived,
         false,
         l10n::qtr("noRoom"),
         l10n::qtr("replay"),
         [this] { return !session->game().over; }},
        {"adventure lost",
         {false, 4},
         outOfMoves,
         false,
         l10n::qtr("outOfMoves"),
         l10n::qtr("replay"),
         [this] { return !session->game().over; }},
        {"adventure won",
         {false, 1},
         nearlyWon,
         true,
         l10n::qtr("levelClear"),
         l10n::qtr("nextLevel"),
         [this] { return nexts == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nexts = 0;
        open(c.flavour, c.game);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        if (c.winWithHammer) {
            session->toggleBooster(Booster::hammer);
            session->useBooster(gem % 8, gem / 8);
            wait(1000);
        }
        ASSERT_NE(card(blocks::EndlessOverlay::Layer::end), nullptr);
        QAccessibleInterface* focus = uitest::focusedElement(view.get());
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->role(), QAccessible::Button);
        EXPECT_EQ(focus->text(QAccessible::Name), c.primary);
        EXPECT_EQ(uitest::dialogOf(focus), c.title);
        EXPECT_TRUE(uitest::findAll(view.get(), QAccessible::NoRole, [](const QString& name) {
                        return name == l10n::qtr("boardLabel");
                    }).empty());
        QTest::keyClick(view->windowHandle(), Qt::Key_Return);
        wait(1000);
        EXPECT_TRUE(c.pressed());
        if (card(blocks::EndlessOverlay::Layer::end) == nullptr) {
            QAccessibleInterface* resting = uitest::focusedElement(view.get());
            ASSERT_NE(resting, nullptr);
            EXPECT_EQ(resting->text(QAccessible::Name), l10n::qtr("boardLabel"));
        }
    }
}

} // namespace
