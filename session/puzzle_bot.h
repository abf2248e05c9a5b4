// PuzzleBot: bot play on one puzzle session. It plays as a person would, through the session's own
// operations: it picks a block up with beginDrag, guides the drag along the block's path frame by
// frame and commits the move at its end; it reads only the position, the phase and the rules, and
// restarts a lost level. Its plans come from the session's searches. It owns the plan in hand, the
// loop on the scheduler and the wait before the next level after a win.
#pragma once

#include "engine/game_state.h"
#include "engine/planner.h"
#include "session/run_token.h"
#include "session/search_runner.h"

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
    bool running() const { return m_run.running(); }
    void start();
    // Ends the run at once: no wait, frame or plan of it acts again.
    void cancel();

    // The steps still to play. A change of position the bot did not make itself (a player's move, an
    // undo, a restart, a booster) leaves them useless: the session tells the bot to forget them.
    const std::vector<PlanStep>& plan() const { return m_plan; }
    void forgetPlan() { m_plan.clear(); }

    // After a won level: waits the speed's delay, then asks for the next level while the bot plays.
    void advanceLater();
    void setOnAdvance(std::function<void()> callback) { m_onAdvance = std::move(callback); }

  private:
    struct Move;
    using Ticket = RunToken::Ticket;

    void loop(Ticket run);
    void waitWhileNotPlaying(Ticket run);
    void askForPlan(Ticket run);
    void planArrived(Ticket run, const GameState& snapshot, std::optional<std::vector<PlanStep>> answer);
    void takeStep(Ticket run);
    void pickUp(Ticket run, const PlanStep& step);
    void frame(Ticket run, const std::shared_ptr<Move>& move, int k);
    void finishMove(Ticket run, const PlanStep& step);
    void giveUpStep(Ticket run);
    bool ownsDrag(int block) const;
    void later(Ticket run, int ms, std::function<void()> fn);

    GameSession& m_session;
    PuzzleSearches& m_searches;
    Scheduler& m_scheduler;
    BotSettings& m_settings;
    GameState m_initial; // the settled start position, where the level's stored solution applies
    RunToken m_run;
    bool m_restartedOnce = false; // set when the run restarted the level because no plan was found
    SearchRunner::StopFlag m_planStop;
    std::vector<PlanStep> m_plan;
    std::function<void()> m_onAdvance;
};
