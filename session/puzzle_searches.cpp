// The hint, the dead-end check and the bot's plans: breadth-first searches on a pool thread over a
// copy of the position. A search whose answer can no longer be applied is told to stop early.
#include "session/puzzle_searches.h"

#include <chrono>

namespace {

struct HintAnswer {
    std::optional<PlanStep> step;
    bool stopped = false;
};

PuzzleSearches::Plan searchPlan(const SolveFunction& solve, const std::shared_ptr<const Rules>& rules,
                                const GameState& snapshot, const GameState& initial,
                                const std::atomic<bool>& stop)
{
    if (snapshot == initial) {
        if (auto steps = planSteps(*rules, snapshot, rules->level().solution))
            return steps;
    }
    const auto deadline =
        Solver::Clock::now() + std::chrono::milliseconds(PuzzleSearches::BOT_PLAN_DEADLINE_MS);
    const Solver::Outcome outcome = solve(rules, snapshot, PuzzleSearches::BOT_PLAN_NODES, deadline, &stop);
    if (outcome.kind != Solver::Outcome::Kind::moves)
        return std::nullopt;
    return planSteps(*rules, snapshot, outcome.moves);
}

// At the level's start the stored solution is the search's own answer (the level tool stores what the
// solver finds within the hint's budget, and the pack's checks hold it to that), so a stored solution
// that replays to a win there gives the same first step without the search.
std::optional<PlanStep> storedFirstStep(const Rules& rules, const GameState& start)
{
    if (rules.level().solution.empty() || !(start == rules.initialState()))
        return std::nullopt;
    const auto steps = planSteps(rules, start, rules.level().solution);
    if (!steps || steps->empty())
        return std::nullopt;
    GameState end = start;
    for (const PlanStep& step : *steps)
        rules.apply(end, step.move);
    if (!rules.isSolved(end))
        return std::nullopt;
    return steps->front();
}

} // namespace

PuzzleSearches::PuzzleSearches(QObject& owner, QThreadPool& pool, SolveFunction solve,
                               std::shared_ptr<const Rules> rules, std::function<void(bool)> onThinking)
    : m_runner(owner, pool), m_solve(std::move(solve)), m_rules(std::move(rules)),
      m_onThinking(std::move(onThinking))
{
}

std::optional<PlanStep> PuzzleSearches::hintStep(const SolveFunction& solve,
                                                 const std::shared_ptr<const Rules>& rules,
                                                 const GameState& start, const std::atomic<bool>& stop)
{
    if (auto stored = storedFirstStep(*rules, start))
        return stored;
    const auto deadline = Solver::Clock::now() + std::chrono::milliseconds(HINT_DEADLINE_MS);
    const Solver::Outcome outcome = solve(rules, start, HINT_NODES, deadline, &stop);
    if (stop.load())
        return std::nullopt;
    if (outcome.kind == Solver::Outcome::Kind::moves) {
        const auto steps = planSteps(*rules, start, outcome.moves);
        if (steps && !steps->empty())
            return steps->front();
    }
    return fallbackStep(*rules, start);
}

void PuzzleSearches::announceThinking()
{
    m_onThinking(thinking());
}

void PuzzleSearches::findHint(const GameState& position, std::function<void(std::optional<PlanStep>)> deliver)
{
    m_hintPending = true;
    announceThinking();
    m_hintAsked = position;
    const int serial = ++m_hintSerial;
    m_hintStop = m_runner.start<HintAnswer>(
        SearchRunner::Priority::userInitiated,
        [solve = m_solve, rules = m_rules, start = position](const std::atomic<bool>& stop) {
            auto step = hintStep(solve, rules, start, stop);
            return HintAnswer{std::move(step), stop.load()};
        },
        [this, serial, deliver = std::move(deliver)](HintAnswer answer) {
            if (serial != m_hintSerial)
                return; // the answer of a search given up on
            m_hintPending = false;
            m_hintStop.reset();
            announceThinking();
            if (!answer.stopped)
                deliver(std::move(answer.step));
        });
}

void PuzzleSearches::positionChanged(const GameState& now)
{
    if (m_hintStop && !(m_hintAsked == now))
        abandonHint();
}

// The search is stopped and forgotten at once, so the player can ask again for the new position
// without waiting for the old search to wind down.
void PuzzleSearches::abandonHint()
{
    stopSearch(m_hintStop);
    m_hintStop.reset();
    ++m_hintSerial;
    m_hintPending = false;
    announceThinking();
}

void PuzzleSearches::invalidateDeadEndCheck()
{
    ++m_deadEndToken;
    stopSearch(m_deadEndStop);
    m_deadEndStop.reset();
}

void PuzzleSearches::checkDeadEnd(const GameState& position, std::function<void()> onDeadEnd)
{
    invalidateDeadEndCheck();
    const std::int64_t token = m_deadEndToken;
    m_deadEndStop = m_runner.start<Solver::Outcome::Kind>(
        SearchRunner::Priority::utility,
        [solve = m_solve, rules = m_rules, start = position](const std::atomic<bool>& stop) {
            return solve(rules, start, DEAD_END_NODES, std::nullopt, &stop).kind;
        },
        [this, token, onDeadEnd = std::move(onDeadEnd)](Solver::Outcome::Kind kind) {
            if (token == m_deadEndToken && kind == Solver::Outcome::Kind::noSolution)
                onDeadEnd();
        });
}

SearchRunner::StopFlag PuzzleSearches::findPlan(const GameState& position, const GameState& initial,
                                                std::function<void(Plan)> deliver)
{
    ++m_plansPending;
    announceThinking();
    return m_runner.start<Plan>(
        SearchRunner::Priority::userInitiated,
        [solve = m_solve, rules = m_rules, position, initial](const std::atomic<bool>& stop) {
            return searchPlan(solve, rules, position, initial, stop);
        },
        [this, deliver = std::move(deliver)](Plan plan) {
            --m_plansPending;
            announceThinking();
            deliver(std::move(plan));
        });
}
