// The hint and the dead-end check: breadth-first searches on a pool thread over a copy of the position,
// whose answers come back to the main thread. An answer is applied only while it still describes the
// position in play; a search whose answer can no longer be applied is told to stop early.
#include "session/game_session.h"

#include "session/sound_engine.h"

#include <chrono>

Solver::Outcome solveWithSolver(const std::shared_ptr<const Rules>& rules, const GameState& start,
                                std::int64_t maxNodes, std::optional<Solver::Clock::time_point> deadline,
                                const std::atomic<bool>* stop)
{
    Solver solver(rules);
    return solver.solve(start, maxNodes, deadline, stop);
}

namespace {

struct HintAnswer {
    std::optional<PlanStep> step;
    bool stopped = false;
};

HintAnswer findHint(const SolveFunction& solve, const std::shared_ptr<const Rules>& rules,
                    const GameState& start, const std::atomic<bool>& stop)
{
    const auto deadline = Solver::Clock::now() + std::chrono::milliseconds(GameSession::HINT_DEADLINE_MS);
    const Solver::Outcome outcome = solve(rules, start, GameSession::HINT_NODES, deadline, &stop);
    if (stop.load())
        return {std::nullopt, true};
    if (outcome.kind == Solver::Outcome::Kind::moves) {
        const auto steps = planSteps(*rules, start, outcome.moves);
        if (steps && !steps->empty())
            return {steps->front(), false};
    }
    return {fallbackStep(*rules, start), false};
}

} // namespace

void GameSession::requestHint()
{
    if (!m_phase.isPlaying() || m_thinking)
        return;
    m_hintPending = true;
    updateThinking();
    setArmed(std::nullopt);
    m_hintAsked = m_state;
    const int serial = ++m_hintSerial;
    m_hintStop = m_searches.start<HintAnswer>(
        SearchRunner::Priority::userInitiated,
        [solve = m_services.solve, rules = m_rules, start = m_state](const std::atomic<bool>& stop) {
            return findHint(solve, rules, start, stop);
        },
        [this, serial, asked = m_state](HintAnswer answer) {
            applyHint(serial, asked, std::move(answer.step), answer.stopped);
        });
}

// The position moved on: the search is stopped and forgotten at once, so the player can ask again
// for the new position without waiting for the old search to wind down.
void GameSession::abandonHint()
{
    stopSearch(m_hintStop);
    m_hintStop.reset();
    ++m_hintSerial;
    m_hintPending = false;
    updateThinking();
}

void GameSession::applyHint(int serial, const GameState& asked, std::optional<PlanStep> step, bool stopped)
{
    if (serial != m_hintSerial)
        return; // the answer of a search given up on
    m_hintPending = false;
    m_hintStop.reset();
    updateThinking();
    // A hint for a position that is no longer on the board would point at the wrong blocks.
    if (stopped || !(asked == m_state))
        return;
    const bool found = step.has_value();
    setHint(std::move(step));
    if (found)
        play(SoundEffect::hint);
}

void GameSession::updateThinking()
{
    // Announced at every start and end of a search, also when the other search keeps it true.
    setThinking(m_hintPending || m_plansPending > 0);
}

void GameSession::invalidateDeadEndCheck()
{
    ++m_deadlockToken;
    stopSearch(m_deadEndStop);
    m_deadEndStop.reset();
}

void GameSession::startDeadEndCheck()
{
    invalidateDeadEndCheck();
    const std::int64_t token = m_deadlockToken;
    m_deadEndStop = m_searches.start<Solver::Outcome::Kind>(
        SearchRunner::Priority::utility,
        [solve = m_services.solve, rules = m_rules, start = m_state](const std::atomic<bool>& stop) {
            return solve(rules, start, DEAD_END_NODES, std::nullopt, &stop).kind;
        },
        [this, token](Solver::Outcome::Kind kind) { applyDeadlockResult(token, kind); });
}

void GameSession::applyDeadlockResult(std::int64_t token, Solver::Outcome::Kind outcome)
{
    if (token != m_deadlockToken || !m_phase.isPlaying() || outcome != Solver::Outcome::Kind::noSolution)
        return;
    setBanner(QString::fromLatin1(DEAD_END_BANNER));
}
