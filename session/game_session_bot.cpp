// Bot play: a loop on the scheduler that plans with the level's stored solution or the solver, then
// performs each step as an animated drag along the block's path at the chosen speed, with a pause
// between moves. It restarts a lost level, falls back to single steps when no plan is found, and after
// a win waits and asks for the next level. Every wait goes through botLater, so a cancelled run never
// acts again; the run's state lives in BotRun so that a stopped run and a new one never mix.
#include "session/game_session.h"

#include "session/bot_settings.h"
#include "session/sound_engine.h"

#include <chrono>
#include <cmath>

struct GameSession::BotRun {
    bool cancelled = false;
    bool restartedOnce = false; // set when the bot restarted a level because no plan was found
    TaskHandle pending;         // the wait in progress
    SearchRunner::StopFlag planStop;
};

struct GameSession::BotMove {
    PlanStep step;
    int frames = 0;
};

namespace {

constexpr int WAIT_NOT_PLAYING_MS = 300;
constexpr int RETRY_NO_MOVE_MS = 500;
constexpr int AFTER_MOVE_MS = 250;
constexpr int FRAME_MS = 16;
constexpr int FRAMES_PER_SECOND = 60;

using PlanAnswer = std::optional<std::vector<PlanStep>>;

PlanAnswer findBotPlan(const SolveFunction& solve, const std::shared_ptr<const Rules>& rules,
                       const GameState& snapshot, const GameState& initial, const std::atomic<bool>& stop)
{
    // At the start position the level's own solution saves a search.
    if (snapshot == initial) {
        if (auto steps = planSteps(*rules, snapshot, rules->level().solution))
            return steps;
    }
    const auto deadline = Solver::Clock::now() + std::chrono::milliseconds(GameSession::BOT_PLAN_DEADLINE_MS);
    const Solver::Outcome outcome = solve(rules, snapshot, GameSession::BOT_PLAN_NODES, deadline, &stop);
    if (outcome.kind != Solver::Outcome::Kind::moves)
        return std::nullopt;
    return planSteps(*rules, snapshot, outcome.moves);
}

} // namespace

void GameSession::startBot()
{
    if (m_bot)
        return;
    setBotPlaying(true);
    setAssisted(true);
    m_services.bot.setOn(true);
    m_bot = std::make_shared<BotRun>();
    const auto run = m_bot;
    botLater(run, 0, [this, run] { botLoop(run); });
}

void GameSession::stopBot()
{
    cancelBot();
    setBotPlaying(false);
    m_services.bot.setOn(false);
    if (m_drag && m_drag->byBot) {
        AnimationScope ease(*this, Animation::botStop);
        setDrag(std::nullopt);
    }
    m_plan.clear();
}

void GameSession::cancelBot()
{
    if (!m_bot)
        return;
    m_bot->cancelled = true;
    m_bot->pending.cancel();
    // The wait's callback holds the run; dropping the handle lets both go.
    m_bot->pending = TaskHandle();
    stopSearch(m_bot->planStop);
    m_bot.reset();
}

void GameSession::botLater(const std::shared_ptr<BotRun>& run, int ms, std::function<void()> fn)
{
    run->pending = m_services.scheduler.callLater(this, ms, [run, fn = std::move(fn)] {
        if (!run->cancelled)
            fn();
    });
}

bool GameSession::ownBotDrag(int block) const
{
    return m_drag && m_drag->byBot && m_drag->block == block;
}

void GameSession::botLoop(const std::shared_ptr<BotRun>& run)
{
    if (run->cancelled)
        return;
    if (!m_phase.isPlaying()) {
        botLater(run, WAIT_NOT_PLAYING_MS, [this, run] { botWaitWhileNotPlaying(run); });
        return;
    }
    if (m_plan.empty()) {
        botPlan(run);
        return;
    }
    botTakeStep(run);
}

void GameSession::botWaitWhileNotPlaying(const std::shared_ptr<BotRun>& run)
{
    if (m_phase.isLost())
        restart();
    if (m_phase == Phase::won())
        return; // the loop ends; the advance task moves on to the next level
    botLoop(run);
}

void GameSession::botPlan(const std::shared_ptr<BotRun>& run)
{
    ++m_plansPending;
    updateThinking();
    const GameState snapshot = m_state;
    run->planStop = m_searches.start<PlanAnswer>(
        SearchRunner::Priority::userInitiated,
        [solve = m_services.solve, rules = m_rules, snapshot, initial = m_initial](
            const std::atomic<bool>& stop) { return findBotPlan(solve, rules, snapshot, initial, stop); },
        [this, run, snapshot](PlanAnswer answer) { botPlanArrived(run, snapshot, std::move(answer)); });
}

void GameSession::botPlanArrived(const std::shared_ptr<BotRun>& run, const GameState& snapshot,
                                 std::optional<std::vector<PlanStep>> answer)
{
    --m_plansPending;
    updateThinking();
    if (run->cancelled)
        return;
    run->planStop.reset();
    if (answer && !answer->empty()) {
        m_plan = std::move(*answer);
        botTakeStep(run);
        return;
    }
    if (snapshot == m_initial || run->restartedOnce) {
        const auto step = fallbackStep(*m_rules, m_state);
        if (!step) {
            botLater(run, RETRY_NO_MOVE_MS, [this, run] { botLoop(run); });
            return;
        }
        m_plan = {*step};
        botTakeStep(run);
        return;
    }
    restart();
    run->restartedOnce = true;
    botLoop(run);
}

void GameSession::botTakeStep(const std::shared_ptr<BotRun>& run)
{
    const PlanStep step = m_plan.front();
    m_plan.erase(m_plan.begin());
    const int block = step.move.block;
    if (block < 0 || block >= MAX_BLOCKS || !m_state.onBoard(block)) {
        m_plan.clear();
        botLoop(run);
        return;
    }
    botLater(run, int(std::lround(BotSettings::pauseBeforeMove(m_services.bot.speed()) * 1000)),
             [this, run, step] { animateBotMove(run, step); });
}

void GameSession::animateBotMove(const std::shared_ptr<BotRun>& run, const PlanStep& step)
{
    const int block = step.move.block;
    const auto k = static_cast<std::size_t>(block);
    const bool startsHere = !step.path.empty() && m_state.onBoard(block) &&
                            step.path.front() == Cell{m_state.px[k], m_state.py[k]};
    if (startsHere)
        beginDrag(block, true);
    // The drag must be the bot's own: a player's drag begun during the pause is left alone.
    if (!startsHere || !ownBotDrag(block)) {
        m_plan.clear();
        botLoop(run);
        return;
    }
    if (step.path.size() == 1) {
        setDrag(std::nullopt);
        m_plan.clear();
        botLoop(run);
        return;
    }
    auto move = std::make_shared<BotMove>();
    move->step = step;
    const int cells = static_cast<int>(step.path.size()) - 1;
    const double seconds = BotSettings::dragSeconds(m_services.bot.speed(), cells);
    // The small margin keeps a product such as 1.7 * 60 from rounding down to 101.
    move->frames = std::max(18, static_cast<int>(std::floor(seconds * FRAMES_PER_SECOND + 1e-9)));
    botFrame(run, move, 1);
}

void GameSession::botFrame(const std::shared_ptr<BotRun>& run, const std::shared_ptr<BotMove>& move, int k)
{
    const PlanStep& step = move->step;
    if (!ownBotDrag(step.move.block)) {
        m_plan.clear();
        botLoop(run);
        return;
    }
    const int n = static_cast<int>(step.path.size());
    const double t = static_cast<double>(k) / move->frames;
    const double eased = t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    const double p = (n - 1) * eased;
    const int i = std::min(n - 2, static_cast<int>(p));
    const Cell& a = step.path[static_cast<std::size_t>(i)];
    const Cell& b = step.path[static_cast<std::size_t>(i + 1)];
    DragState drag = *m_drag;
    drag.x = static_cast<double>(a.x) + static_cast<double>(b.x - a.x) * (p - i);
    drag.y = static_cast<double>(a.y) + static_cast<double>(b.y - a.y) * (p - i);
    {
        AnimationScope plain(*this, Animation::none);
        setDrag(drag);
    }
    botLater(run, FRAME_MS, [this, run, move, k] {
        if (k < move->frames)
            botFrame(run, move, k + 1);
        else
            botFinishMove(run, move->step);
    });
}

void GameSession::botFinishMove(const std::shared_ptr<BotRun>& run, const PlanStep& step)
{
    const int block = step.move.block;
    if (!ownBotDrag(block)) {
        m_plan.clear();
        botLoop(run);
        return;
    }
    const int x = step.move.x;
    const int y = step.move.y;
    const Reach reach = m_rules->reachable(m_state, m_rules->occupancy(m_state, true), block);
    const bool inGrid = x >= 0 && y >= 0 && x < m_rules->width() && y < m_rules->height();
    if (!inGrid || reach.parent[static_cast<std::size_t>(y * m_rules->width() + x)] == -2) {
        m_plan.clear();
        AnimationScope plain(*this, Animation::none);
        setDrag(std::nullopt);
        botLoop(run);
        return;
    }
    const std::vector<PlanStep> rest = m_plan;
    commitMove(block, x, y, m_drag->x, m_drag->y);
    m_plan = rest;
    botLater(run, AFTER_MOVE_MS, [this, run] { botLoop(run); });
}

void GameSession::startBotAdvance()
{
    const double delay = BotSettings::advanceDelay(m_services.bot.speed());
    m_services.scheduler.callLater(this, static_cast<int>(std::lround(delay * 1000)), [this] {
        if (!m_botPlaying || !m_onBotAdvance)
            return;
        // The callback may end this session; nothing here touches it afterwards.
        const auto advance = m_onBotAdvance;
        advance();
    });
}
