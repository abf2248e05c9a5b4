// PuzzleSearches: the solver work of one puzzle session, run on a thread pool. It owns the three
// searches (the hint the player asks for, the dead-end check after every move and the bot's plans),
// their stop flags and the serial and token that tell a current answer from a stale one, and it
// counts what is running so the session can show that it is thinking. Answers come back on the main
// thread; whether one still fits the position in play is the caller's to decide.
#pragma once

#include "engine/game_state.h"
#include "engine/planner.h"
#include "engine/rules.h"
#include "session/search_runner.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

class PuzzleSearches {
  public:
    // Budgets, in nodes and milliseconds.
    static constexpr std::int64_t HINT_NODES = 150000;
    static constexpr int HINT_DEADLINE_MS = 4000;
    static constexpr std::int64_t DEAD_END_NODES = 60000;
    static constexpr std::int64_t BOT_PLAN_NODES = 250000;
    static constexpr int BOT_PLAN_DEADLINE_MS = 8000;

    using Plan = std::optional<std::vector<PlanStep>>;

    // Answers reach their callbacks only while owner lives; onThinking hears every start and end of
    // a hint or plan search, also when the other search keeps the count above zero.
    PuzzleSearches(QObject& owner, QThreadPool& pool, SolveFunction solve, std::shared_ptr<const Rules> rules,
                   std::function<void(bool)> onThinking);
    PuzzleSearches(const PuzzleSearches&) = delete;
    PuzzleSearches& operator=(const PuzzleSearches&) = delete;

    // What the hint shows from start: the first step of a solution, else a step chosen without one;
    // absent when stopped or when nothing can move. Runs on the calling thread.
    static std::optional<PlanStep> hintStep(const SolveFunction& solve,
                                            const std::shared_ptr<const Rules>& rules, const GameState& start,
                                            const std::atomic<bool>& stop);

    bool thinking() const { return m_hintPending || m_plansPending > 0; }

    // The next step from position; deliver follows unless the search was given up on or stopped.
    void findHint(const GameState& position, std::function<void(std::optional<PlanStep>)> deliver);
    // Gives up a running hint search that was asked about another position.
    void positionChanged(const GameState& now);

    // Calls onDeadEnd if position proves to have no solution and no newer check was started since.
    void checkDeadEnd(const GameState& position, std::function<void()> onDeadEnd);
    void invalidateDeadEndCheck();
    std::int64_t deadEndToken() const { return m_deadEndToken; }

    // A whole solution from position; at the level's start its stored solution saves the search.
    SearchRunner::StopFlag findPlan(const GameState& position, const GameState& initial,
                                    std::function<void(Plan)> deliver);

    void stopAll() { m_runner.stopAll(); }

  private:
    void abandonHint();
    void announceThinking();

    SearchRunner m_runner;
    SolveFunction m_solve;
    std::shared_ptr<const Rules> m_rules;
    std::function<void(bool)> m_onThinking;

    SearchRunner::StopFlag m_hintStop;
    GameState m_hintAsked; // the position the running hint search started from
    bool m_hintPending = false;
    int m_hintSerial = 0; // tells a running hint search from one given up on
    SearchRunner::StopFlag m_deadEndStop;
    std::int64_t m_deadEndToken = 0;
    int m_plansPending = 0;
};
