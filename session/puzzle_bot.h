// PuzzleBot: bot play on one puzzle session. It plays as a person would, through the session's own
// operations: it picks a block up with beginDrag, guides the drag along the block's path frame by
// frame and commits the move at its end; it reads only the position, the phase and the rules, and
// restarts a lost level. Its plans come from the session's searches. It owns the plan in hand, the
// loop on the scheduler and the wait before the next level after a win.
#pragma once

#include "engine/game_state.h"
#include "engine/planner.h"

#include <functional>
#include <memory>
#include <vector>

class BotSettings;
class GameSession;
class PuzzleSearches;
class Scheduler;

class PuzzleBot {
  public:
    PuzzleBot(GameSession& session, PuzzleSearches& searches, Scheduler& scheduler, BotSettings& settings,
              GameState initial);
    ~PuzzleBot();
    PuzzleBot(const PuzzleBot&) = delete;
    PuzzleBot& operator=(const PuzzleBot&) = delete;

    // True from start until cancel.
    bool running() const { return m_run != nullptr; }
    void start();
    // Ends the run at once: no wait, frame or plan of it acts again.
    void cancel();

    // The steps still to play; the session drops them whenever the position changes under the bot.
    const std::vector<PlanStep>& plan() const { return m_plan; }
    void forgetPlan() { m_plan.clear(); }

    // After a won level: waits the speed's delay, then asks for the next level while the bot plays.
    void advanceLater();
    void setOnAdvance(std::function<void()> callback) { m_onAdvance = std::move(callback); }

  private:
    struct Run;
    struct Move;
    using RunPtr = std::shared_ptr<Run>;

    void loop(const RunPtr& run);
    void waitWhileNotPlaying(const RunPtr& run);
    void askForPlan(const RunPtr& run);
    void planArrived(const RunPtr& run, const GameState& snapshot,
                     std::optional<std::vector<PlanStep>> answer);
    void takeStep(const RunPtr& run);
    void pickUp(const RunPtr& run, const PlanStep& step);
    void frame(const RunPtr& run, const std::shared_ptr<Move>& move, int k);
    void finishMove(const RunPtr& run, const PlanStep& step);
    void giveUpStep(const RunPtr& run);
    bool ownsDrag(int block) const;
    void later(const RunPtr& run, int ms, std::function<void()> fn);

    GameSession& m_session;
    PuzzleSearches& m_searches;
    Scheduler& m_scheduler;
    BotSettings& m_settings;
    GameState m_initial; // the settled start position, where the level's stored solution applies
    RunPtr m_run;
    std::vector<PlanStep> m_plan;
    std::function<void()> m_onAdvance;
};
