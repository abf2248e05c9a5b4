// Drag stepping: following the pointer along free floor, stopping flush at walls, the turn assist, lock
// axes, twins, committing at a door, snapping on release, which drags may start at all, and the bot's
// guided drag.
#include "game_session_test_fixture.h"

#include <QSignalSpy>

using namespace gs_test;

namespace {

using GameSessionDrag = SessionTest;

// One row with block 0 in the first column and floor behind it, without doors. The width must be
// at least 1, since the first character is overwritten.
Level openRow(int width)
{
    std::string row(static_cast<std::size_t>(width), '.');
    row[0] = 'A';
    return levelFromPicture({row});
}

} // namespace

TEST_F(GameSessionDrag, FollowsThePointerAlongFreeFloorAtMost48CellsPerChange)
{
    auto s = make(openRow(60));
    s->beginDrag(0, false);
    s->dragMoved(2.5, 0);
    EXPECT_NEAR(s->drag()->x, 2.5, 1e-9);
    // The pointer is 52.5 cells ahead, so this change covers 48 of them and ends at 50.5. The next
    // one, at the same pointer position, covers the remaining 4.5.
    s->dragMoved(55, 0);
    EXPECT_NEAR(s->drag()->x, 2.5 + 48, 1e-6);
    s->dragMoved(55, 0);
    EXPECT_NEAR(s->drag()->x, 55, 1e-9);
    EXPECT_EQ(s->drag()->y, 0.0);
    EXPECT_EQ(s->state().px[0], 0); // the position waits for the release
}

TEST_F(GameSessionDrag, StopsFlushAgainstAWallOnAWholeCell)
{
    auto s = make(levelFromPicture({"A..#...."}));
    s->beginDrag(0, false);
    // The wall is at column 3, so column 2 is the last whole cell before it, however far beyond it
    // the pointer is.
    s->dragMoved(7.3, 0);
    EXPECT_EQ(s->drag()->x, 2.0);
    // A much farther pointer, slightly off the row, must not carry the block through the wall to
    // the free floor behind it.
    s->dragMoved(40, 0.2);
    EXPECT_EQ(s->drag()->x, 2.0);
}

TEST_F(GameSessionDrag, TurnAssistTakesTheNearRowWithinItsTolerance)
{
    const struct {
        double pointerY;
        bool wide;
        double expectedY;
    } cases[] = {
        {0.7, false, 1.0}, // 0.3 off the row
        {0.6, false, 0.6}, // 0.4 off: no turn
        {0.6, true, 1.0},  // 0.4 off with the wide assist
        {0.5, true, 0.5},  // 0.5 off: never
    };
    for (const auto& c : cases) {
        settings.setWideAssist(c.wide);
        auto s = make(levelFromPicture({"A....", "....."}));
        s->beginDrag(0, false);
        // The pointer's x is the same in every case, so the block has to reach column 3 whether or
        // not it turns into the second row.
        s->dragMoved(3, c.pointerY);
        EXPECT_NEAR(s->drag()->x, 3.0, 1e-9) << c.pointerY << ' ' << c.wide;
        EXPECT_NEAR(s->drag()->y, c.expectedY, 1e-9) << c.pointerY << ' ' << c.wide;
    }
}

TEST_F(GameSessionDrag, SlipsIntoASideOpeningThePointerAsksFor)
{
    // Mostly downward, the pointer near column 2: the block turns into the gap and slides down it.
    auto s = make(levelFromPicture({"A....", "##.##", "##.##"}));
    s->beginDrag(0, false);
    // The pointer is 0.2 off the column, but the gap is one cell wide, with walls at columns 1 and
    // 3. The block can go down it only at exactly 2.0.
    s->dragMoved(2.2, 2);
    EXPECT_NEAR(s->drag()->x, 2.0, 1e-9);
    EXPECT_NEAR(s->drag()->y, 2.0, 1e-9);
}

TEST_F(GameSessionDrag, ALockedBlockKeepsItsAxis)
{
    Level level = levelFromPicture({"A....", ".....", "....."});
    level.blocks[0].lock = Axis::horizontal;
    auto s = make(level);
    s->beginDrag(0, false);
    // The pointer asks for both directions; the part across the lock is dropped and the rest is
    // followed in full.
    s->dragMoved(3, 2);
    EXPECT_NEAR(s->drag()->x, 3.0, 1e-9);
    EXPECT_EQ(s->drag()->y, 0.0);

    level.blocks[0].lock = Axis::vertical;
    auto v = make(level);
    v->beginDrag(0, false);
    v->dragMoved(3, 2);
    EXPECT_EQ(v->drag()->x, 0.0);
    EXPECT_NEAR(v->drag()->y, 2.0, 1e-9);
}

TEST_F(GameSessionDrag, ABlockStopsWhereItsMirroredTwinStops)
{
    // Block 0 is A at column 4 and block 1 is B at column 2. The twin moves the opposite way, by
    // the same distance.
    Level level = levelFromPicture({"#.B.A..."});
    level.blocks[0].twin = 1;
    auto s = make(level);
    s->beginDrag(0, false);
    ASSERT_EQ(s->drag()->twin, 1);
    EXPECT_EQ(s->drag()->twinOrigin, (Cell{2, 0}));
    s->dragMoved(7, 0);
    // The twin can go just one cell left, from 2 to 1, so A gets one cell right, from 4 to 5,
    // though its own way is free up to column 7.
    EXPECT_EQ(s->drag()->x, 5.0); // the twin is flush against the wall at column 1
    s->drop(0, 0, true);
    EXPECT_EQ(s->state().px[0], 5);
    EXPECT_EQ(s->state().px[1], 1);
}

TEST_F(GameSessionDrag, ABlockAndItsTwinNeverOverlap)
{
    Level level = levelFromPicture({"..B..A.."});
    level.blocks[0].twin = 1;
    auto s = make(level);
    s->beginDrag(0, false);
    s->dragMoved(0, 0);
    // A comes from column 5 and B from column 2. After one cell each they lie side by side at 4
    // and 3.
    EXPECT_EQ(s->drag()->x, 4.0);
    // Half a cell further would put both at 3.5: A at 5 - 1.5 and B at 2 + 1.5.
    EXPECT_FALSE(s->canPlace(*s->drag(), 3.5, 0));
}

TEST_F(GameSessionDrag, ReachingADoorOfItsColourCommitsAtOnce)
{
    auto s = make(corridor(6));
    s->beginDrag(0, false);
    // The door takes the block a quarter of a cell before the last column. The move is committed
    // during the drag, without a drop.
    s->dragMoved(4.75, 0);
    EXPECT_FALSE(s->drag());
    EXPECT_EQ(s->state().px[0], LANE_LEFT);
    EXPECT_EQ(s->state().moves, 1);
    EXPECT_EQ(s->phase(), Phase::won());
}

TEST_F(GameSessionDrag, ADoorOfAnotherColourDoesNothing)
{
    Level level = corridor(6);
    level.gates[0].colors = {1};
    auto s = make(level);
    s->beginDrag(0, false);
    s->dragMoved(5, 0);
    ASSERT_TRUE(s->drag());
    // The same corridor with the door recoloured: the block rests in the last column and the drag
    // goes on, with no move counted.
    EXPECT_EQ(s->drag()->x, 5.0);
    EXPECT_EQ(s->state().moves, 0);
}

TEST_F(GameSessionDrag, ReleaseSnapsToTheNearestCell)
{
    // One value on each side of half a cell: 0.4 goes back to column 0 and is no move, 0.6 goes on
    // to column 1 and counts as one.
    for (const double past : {0.4, 0.6}) {
        auto s = make(openRow(5));
        QSignalSpy dragSpy(s.get(), &GameSession::dragChanged);
        QSignalSpy stateSpy(s.get(), &GameSession::stateChanged);
        s->beginDrag(0, false);
        s->dragMoved(past, 0);
        s->drop(0, 0, true);
        EXPECT_FALSE(s->drag());
        // The last change is the end of the drag, and its animation tells a return from a move.
        const auto lastAnimation = dragSpy.takeLast().at(0).value<GameSession::Animation>();
        if (past < 0.5) {
            EXPECT_EQ(lastAnimation, GameSession::Animation::dropBack);
            EXPECT_EQ(stateSpy.count(), 0);
            EXPECT_EQ(s->state().moves, 0);
        } else {
            EXPECT_EQ(lastAnimation, GameSession::Animation::move);
            EXPECT_EQ(s->state().px[0], 1);
            EXPECT_EQ(s->state().moves, 1);
        }
    }
}

TEST_F(GameSessionDrag, EachPointerChangePublishesTheDragOnceWithoutAnimation)
{
    auto s = make(openRow(10));
    s->beginDrag(0, false);
    // Created after the pick-up, so that its signal is not counted. A change of six cells is then
    // published once, not once per cell or step.
    QSignalSpy dragSpy(s.get(), &GameSession::dragChanged);
    s->dragMoved(6, 0);
    ASSERT_EQ(dragSpy.count(), 1);
    EXPECT_EQ(dragSpy.at(0).at(0).value<GameSession::Animation>(), GameSession::Animation::none);
}

TEST_F(GameSessionDrag, TheBotsDragIgnoresThePointer)
{
    auto s = make(openRow(5));
    s->beginDrag(0, true);
    s->dragMoved(3, 0);
    EXPECT_EQ(s->drag()->x, 0.0);
}

TEST_F(GameSessionDrag, GuidanceAndReleaseMoveOnlyTheBotsDrag)
{
    auto s = make(openRow(5));
    s->beginDrag(0, false);
    // Neither call may touch a drag that the player holds: it stays open and at its origin.
    s->guideDrag(2.5, 0);
    s->releaseBotDrag();
    ASSERT_TRUE(s->drag());
    EXPECT_EQ(s->drag()->x, 0.0);
    // The player's drag has to end before the bot's can begin, since a second one would be
    // ignored.
    s->drop(0, 0, true);
    s->beginDrag(0, true);
    s->guideDrag(2.5, 0); // set as it stands, off the whole cells
    EXPECT_EQ(s->drag()->x, 2.5);
    // Releasing the bot's drag gives it up: even at 2.5 cells nothing is snapped or committed,
    // unlike a player's drop.
    s->releaseBotDrag();
    EXPECT_FALSE(s->drag());
    EXPECT_EQ(s->state().moves, 0);
}

TEST_F(GameSessionDrag, BeginningPicksUpWithASoundAndClearsTheHint)
{
    auto s = make(openRow(5));
    s->beginDrag(0, false);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_pickup")});
    EXPECT_EQ(s->drag()->origin, (Cell{0, 0}));
    EXPECT_FALSE(s->hint());
}

TEST_F(GameSessionDrag, DragsThatCannotStartAreIgnoredSilently)
{
    // The lower row gives A somewhere to go, so the level is in play although its neighbour is
    // frozen.
    Level level = levelFromPicture({"AB...", "....."});
    level.blocks[1].frozen = true;
    auto s = make(level);
    s->beginDrag(1, false); // frozen
    s->beginDrag(5, false); // no such block
    s->beginDrag(-1, false);
    EXPECT_FALSE(s->drag());
    s->pause();
    s->beginDrag(0, false); // not in play
    EXPECT_FALSE(s->drag());
    s->setPhase(Phase::playing());
    s->beginDrag(0, false);
    s->beginDrag(0, true); // one drag at a time
    EXPECT_FALSE(s->drag()->byBot);
    // Six attempts, one sound: only the drag that really started is heard.
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_pickup")});
}

TEST_F(GameSessionDrag, BlockAtFindsOnlyBlocks)
{
    Level level = levelFromPicture({"A.#.."});
    BarDef bar;
    bar.horizontal = false;
    bar.fixed = 0;
    bar.length = 1;
    // Position and both limits are equal, which pins the bar to column 4.
    bar.pos = bar.lo = bar.hi = 4;
    level.bars.push_back(bar);
    auto s = make(level);
    // The cases are the block, floor, the wall, the bar and one cell beyond each edge of the
    // five-by-one board. The first expects block index 0, which is a found block and not an empty
    // result.
    const struct {
        int x, y;
        std::optional<int> expected;
    } cases[] = {{0, 0, 0},
                 {1, 0, std::nullopt},
                 {2, 0, std::nullopt},
                 {4, 0, std::nullopt},
                 {-1, 0, std::nullopt},
                 {5, 0, std::nullopt},
                 {0, 1, std::nullopt},
                 {0, -1, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(s->blockAt(c.x, c.y), c.expected) << c.x << ',' << c.y;
}
