// The bot's loop on the scheduler: plan with the level's stored solution or the solver, then perform
// each step as an animated drag along the block's path at the chosen speed, with a pause between
// moves. It restarts a lost level, falls back to single steps when no plan is found, and after a win
// waits and asks for the next level. Every wait and every plan answer carries the run's ticket, so a
// cancelled run never acts again and a stopped run and a new one never mix.
#include "session/puzzle_bot.h"

#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/puzzle_searches.h"
#include "session/scheduler.h"

#include <cmath>

struct PuzzleBot::Move {
    PlanStep step;
    int frames = 0;
};

namespace {

constexpr int WAIT_NOT_PLAYING_MS = 300;
constexpr int RETRY_NO_MOVE_MS = 500;
constexpr int AFTER_MOVE_MS = 250;
constexpr int FRAME_MS = 16;
constexpr int FRAMES_PER_SECOND = 60;

} // namespace

PuzzleBot::PuzzleBot(GameSession& session, PuzzleSearches& searches, Scheduler& scheduler,
                     BotSettings& settings, GameState initial)
    : m_session(session), m_searches(searches), m_scheduler(scheduler), m_settings(settings),
      m_initial(std::move(initial))
{
}

PuzzleBot::~PuzzleBot()
{
    cancel();
}

void PuzzleBot::start()
{
    if (m_run.running())
        return;
    m_restartedOnce = false;
    const Ticket run = m_run.start();
    later(run, 0, [this, run] { loop(run); });
}

void PuzzleBot::cancel()
{
    if (!m_run.running())
        return;
    m_run.end();
    stopSearch(m_planStop);
    m_planStop.reset();
}

void PuzzleBot::later(Ticket run, int ms, std::function<void()> fn)
{
    m_run.later(m_scheduler, &m_session, run, ms, std::move(fn));
}

bool PuzzleBot::ownsDrag(int block) const
{
    const auto& drag = m_session.drag();
    return drag && drag->byBot && drag->block == block;
}

void PuzzleBot::loop(Ticket run)
{
    if (!m_run.isCurrent(run))
        return;
    if (!m_session.phase().isPlaying()) {
        later(run, WAIT_NOT_PLAYING_MS, [this, run] { waitWhileNotPlaying(run); });
        return;
    }
    if (m_plan.empty()) {
        askForPlan(run);
        return;
    }
    takeStep(run);
}

void PuzzleBot::waitWhileNotPlaying(Ticket run)
{
    if (m_session.phase().isLost())
        m_session.restart();
    if (m_session.phase() == GameSession::Phase::won())
        return; // the loop ends; the advance task moves on to the next level
    loop(run);
}

void PuzzleBot::askForPlan(Ticket run)
{
    const GameState snapshot = m_session.state();
    m_planStop = m_searches.findPlan(snapshot, m_initial, [this, run, snapshot](PuzzleSearches::Plan answer) {
        planArrived(run, snapshot, std::move(answer));
    });
}

void PuzzleBot::planArrived(Ticket run, const GameState& snapshot,
                            std::optional<std::vector<PlanStep>> answer)
{
    if (!m_run.isCurrent(run))
        return;
    m_planStop.reset();
    if (answer && !answer->empty()) {
        m_plan = std::move(*answer);
        takeStep(run);
        return;
    }
    if (snapshot == m_initial || m_restartedOnce) {
        const auto step = fallbackStep(m_session.rules(), m_session.state());
        if (!step) {
            later(run, RETRY_NO_MOVE_MS, [this, run] { loop(run); });
            return;
        }
        m_plan = {*step};
        takeStep(run);
        return;
    }
    m_session.restart();
    m_restartedOnce = true;
    loop(run);
}

// The plan no longer fits what is on the board: drop it and plan afresh.
void PuzzleBot::giveUpStep(Ticket run)
{
    m_plan.clear();
    loop(run);
}

void PuzzleBot::takeStep(Ticket run)
{
    const PlanStep step = m_plan.front();
    m_plan.erase(m_plan.begin());
    const int block = step.move.block;
    if (block < 0 || block >= MAX_BLOCKS || !m_session.state().onBoard(block)) {
        giveUpStep(run);
        return;
    }
    later(run, toMilliseconds(BotSettings::pauseBeforeMove(m_settings.speed())),
          [this, run, step] { pickUp(run, step); });
}

void PuzzleBot::pickUp(Ticket run, const PlanStep& step)
{
    const int block = step.move.block;
    const auto k = static_cast<std::size_t>(block);
    const GameState& state = m_session.state();
    const bool startsHere =
        !step.path.empty() && state.onBoard(block) && step.path.front() == Cell{state.px[k], state.py[k]};
    if (startsHere)
        m_session.beginDrag(block, true);
    // The drag must be the bot's own: a player's drag begun during the pause is left alone.
    if (!startsHere || !ownsDrag(block)) {
        giveUpStep(run);
        return;
    }
    if (step.path.size() == 1) {
        m_session.releaseBotDrag();
        giveUpStep(run);
        return;
    }
    auto move = std::make_shared<Move>();
    move->step = step;
    const int cells = static_cast<int>(step.path.size()) - 1;
    const double seconds = BotSettings::dragSeconds(m_settings.speed(), cells);
    // The small margin keeps a product such as 1.7 * 60 from rounding down to 101.
    move->frames = std::max(18, static_cast<int>(std::floor(seconds * FRAMES_PER_SECOND + 1e-9)));
    frame(run, move, 1);
}

void PuzzleBot::frame(Ticket run, const std::shared_ptr<Move>& move, int k)
{
    const PlanStep& step = move->step;
    if (!ownsDrag(step.move.block)) {
        giveUpStep(run);
        return;
    }
    const int n = static_cast<int>(step.path.size());
    const double t = static_cast<double>(k) / move->frames;
    const double eased = t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    const double p = (n - 1) * eased;
    const int i = std::min(n - 2, static_cast<int>(p));
    const Cell& a = step.path[static_cast<std::size_t>(i)];
    const Cell& b = step.path[static_cast<std::size_t>(i + 1)];
    m_session.guideDrag(static_cast<double>(a.x) + static_cast<double>(b.x - a.x) * (p - i),
                        static_cast<double>(a.y) + static_cast<double>(b.y - a.y) * (p - i));
    later(run, FRAME_MS, [this, run, move, k] {
        if (k < move->frames)
            frame(run, move, k + 1);
        else
            finishMove(run, move->step);
    });
}

void PuzzleBot::finishMove(Ticket run, const PlanStep& step)
{
    const int block = step.move.block;
    if (!ownsDrag(block)) {
        giveUpStep(run);
        return;
    }
    const int x = step.move.x;
    const int y = step.move.y;
    const Rules& rules = m_session.rules();
    const GameState& state = m_session.state();
    const Reach reach = rules.reachable(state, rules.occupancy(state, true), block);
    const bool inGrid = x >= 0 && y >= 0 && x < rules.width() && y < rules.height();
    if (!inGrid || reach.parent[static_cast<std::size_t>(y * rules.width() + x)] == Reach::NOT_REACHED) {
        m_plan.clear();
        m_session.releaseBotDrag();
        loop(run);
        return;
    }
    m_session.commitMove(block, x, y, m_session.drag()->x, m_session.drag()->y);
    later(run, AFTER_MOVE_MS, [this, run] { loop(run); });
}

void PuzzleBot::advanceLater()
{
    const double delay = BotSettings::advanceDelay(m_settings.speed());
    m_scheduler.callLater(&m_session, toMilliseconds(delay), [this] {
        if (!m_session.botPlaying() || !m_onAdvance)
            return;
        // The callback may end the session and this bot with it; nothing here touches either afterwards.
        const auto advance = m_onAdvance;
        advance();
    });
}
