// The bot plays levels of the shipped level file through the whole session, on the virtual clock:
// from the settled start it replays the stored solution, and from elsewhere it plans with the solver.
#include "game_session_test_fixture.h"

#include "engine/level_bank.h"
#include "engine/planner.h"
#include "engine/rules.h"

namespace {

using namespace gs_test;

class GameSessionShipped : public SessionTest {
  protected:
    static const LevelBank& bank()
    {
        static const LevelBank shipped = LevelBank::load({CORVANDELLE_SOURCE_DIR "/resources"});
        return shipped;
    }

    // Lets the bot play `s` until it wins; the virtual budget is generous for any level's par.
    bool botWins(GameSession& s)
    {
        bot.setSpeed(BotSettings::Speed::fast);
        s.startBot();
        return runUntil(
            s, [&] { return s.phase() == Phase::won(); }, 600000);
    }
};

TEST_F(GameSessionShipped, TheBotWinsLevelsFromEveryPartOfTheFile)
{
    ASSERT_EQ(bank().levels().size(), 300u);
    for (const std::size_t number : {1u, 10u, 31u, 150u, 240u, 300u}) {
        const Level& level = bank().levels()[number - 1];
        auto s = make(level, static_cast<std::int64_t>(number));
        EXPECT_TRUE(botWins(*s)) << "level " << number;
        EXPECT_TRUE(s->result() && s->result()->assisted) << "level " << number;
        s->stop();
    }
}

TEST_F(GameSessionShipped, TheBotWinsTheDailyPuzzleAfterThePlayerHasMoved)
{
    const std::optional<Level> daily = bank().daily(0);
    ASSERT_TRUE(daily.has_value());
    auto s = make(*daily, 0, true);
    // Any first move the player could make; the bot must then find its own way from there.
    const std::optional<PlanStep> step = fallbackStep(Rules(*daily), s->state());
    ASSERT_TRUE(step.has_value());
    s->beginDrag(step->move.block, false);
    s->dragMoved(step->move.x, step->move.y);
    s->drop(0, 0, true);
    if (s->phase() == Phase::won())
        GTEST_SKIP() << "the first move already won";
    EXPECT_TRUE(botWins(*s));
}

} // namespace
