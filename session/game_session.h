// GameSession: one attempt at one puzzle level, headless. It owns the level's rules, the current
// position and every published field of the puzzle screen; it turns drags into moves, keeps the undo
// history, runs the level clock, decides won and lost and records the result. Views read its
// published fields and call its operations; every published field emits its change signal on every
// set, also when the value is unchanged.
//
// Four jobs have their own types, which the session owns and hands on to: DragPhysics (how a
// dragged block follows the pointer), BoosterTaps (the boosters), PuzzleSearches (the hint, the
// dead-end check and the bot's plans) and PuzzleBot (bot play, which drives the session through its
// drag operations as a person would). The session's own code is split by concern: game_session.cpp
// (set-up, publishing, clock, phases, the hand-overs), game_session_drag.cpp, game_session_moves.cpp
// and game_session_boosters.cpp. The rules of play and scoring are the engine's.
#pragma once

#include "engine/game_state.h"
#include "engine/level.h"
#include "engine/planner.h"
#include "engine/rules.h"
#include "session/booster.h"
#include "session/booster_taps.h"
#include "session/drag_physics.h"
#include "session/play_services.h"
#include "session/puzzle_bot.h"
#include "session/puzzle_searches.h"
#include "session/scheduler.h"
#include "session/search_runner.h"
#include "session/timed_banner.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;
class SoundEngine;
enum class SoundEffect;

class GameSession : public QObject {
    Q_OBJECT
  public:
    enum class LoseReason { time, fuse, stuck, moves };
    Q_ENUM(LoseReason)

    struct Phase {
        enum class Kind { lost, playing, paused, won };
        Kind kind = Kind::playing;
        LoseReason reason = LoseReason::time; // meaningful only when lost

        static constexpr Phase playing() { return {Kind::playing, LoseReason::time}; }
        static constexpr Phase paused() { return {Kind::paused, LoseReason::time}; }
        static constexpr Phase won() { return {Kind::won, LoseReason::time}; }
        static constexpr Phase lost(LoseReason r) { return {Kind::lost, r}; }
        bool isLost() const { return kind == Kind::lost; }
        bool isPlaying() const { return kind == Kind::playing; }

        friend bool operator==(const Phase& a, const Phase& b)
        {
            return a.kind == b.kind && (a.kind != Kind::lost || a.reason == b.reason);
        }
    };

    using DragState = PuzzleDrag;

    // Codes of Leaving::gate besides a door index.
    static constexpr int GATE_NONE = -1;
    static constexpr int GATE_ROCKET = -2;
    static constexpr int GATE_HAMMER = -3;

    // A block that has just left the board, kept while its exit animation runs.
    struct Leaving {
        QUuid id;
        int block = 0;
        double x = 0; // where the exit animation starts
        double y = 0;
        int dx = 0; // outward direction through the door; (0, 0) without one
        int dy = 0;
        int gate = GATE_NONE;

        friend bool operator==(const Leaving&, const Leaving&) = default;
    };

    struct Combo {
        QUuid id;
        int n = 0;

        friend bool operator==(const Combo&, const Combo&) = default;
    };

    struct Result {
        int stars = 0;
        int coins = 0;
        bool swift = false;   // a timed level finished with half of its time left, outside relax mode
        bool newBest = false; // star record raised, or the daily puzzle completed for the first time
        bool assisted = false;
        std::optional<int> garden; // garden stage reached by this win

        friend bool operator==(const Result&, const Result&) = default;
    };

    // The animation a published change belongs to. Changes of `state`, `drag` and `leaving` carry it
    // in their signals (and lastAnimation() tells it inside any change signal); `none` is a plain change.
    enum class Animation { none, move, dropBack, undo, restart, ufoPutDown, boosterClear, botStop };
    Q_ENUM(Animation)

    struct AnimationCurve {
        enum class Kind { none, easeOut, spring };
        Kind kind = Kind::none;
        double duration = 0; // seconds; for a spring its response
        double dampingFraction = 1;
    };
    static AnimationCurve curveOf(Animation animation);

    // What a session talks to.
    struct Services : PlayServices {
        SoundEngine& sound;
        Scheduler& scheduler;
        QThreadPool& pool;
        SolveFunction solve = solveWithSolver;
    };

    // Timings, in milliseconds; the searches' budgets are PuzzleSearches'.
    static constexpr int CLOCK_MS = 100;
    static constexpr int LEAVING_MS = 600;
    static constexpr int ROCKET_LEAVING_MS = 1050;
    static constexpr int COMBO_MS = 1100;
    static constexpr const char* DEAD_END_BANNER = "deadEnd"; // localization key of the banner

    GameSession(Level level, std::int64_t number, bool isDaily, Services services, QObject* parent = nullptr);
    ~GameSession() override;

    // Fixed for the session.
    const Level& level() const { return m_rules->level(); }
    const Rules& rules() const { return *m_rules; }
    bool isDaily() const { return m_isDaily; }
    std::int64_t number() const { return m_number; }

    // Published fields.
    const GameState& state() const { return m_state; }
    Phase phase() const { return m_phase; }
    double remaining() const { return m_remaining; }
    double elapsed() const { return m_elapsed; }
    const std::optional<DragState>& drag() const { return m_drag; }
    const std::vector<Leaving>& leaving() const { return m_leaving; }
    const std::optional<PlanStep>& hint() const { return m_hint; }
    const std::optional<Result>& result() const { return m_result; }
    std::optional<Booster> armed() const { return m_armed; }
    std::optional<int> ufoPick() const { return m_ufoPick; }
    const std::optional<QString>& banner() const { return m_banner; } // a localization key
    bool assisted() const { return m_assisted; }
    bool botPlaying() const { return m_botPlaying; }
    bool thinking() const { return m_thinking; }
    int shake() const { return m_shake; }
    const std::optional<Combo>& combo() const { return m_combo.value(); }
    int bigClear() const { return m_bigClear; }
    Animation lastAnimation() const { return m_animation; }

    // Unpublished state, readable for the views and tests.
    const std::vector<GameState>& history() const { return m_history; }
    int clearStreak() const { return m_clearStreak; }
    const std::vector<PlanStep>& plan() const { return m_bot.plan(); }
    std::int64_t deadlockToken() const { return m_searches.deadEndToken(); }
    bool clockRunning() const { return m_clock.has_value(); }

    // Set by the game screen.
    void setPhase(Phase phase); // the screen's resume sets playing
    bool clockHeld() const { return m_clockHeld; }
    void setClockHeld(bool held) { m_clockHeld = held; }
    void setOnBotAdvance(std::function<void()> callback) { m_bot.setOnAdvance(std::move(callback)); }

    // Lifecycle and clock.
    std::optional<int> moveLimit() const;
    bool canUndo() const;
    void startClock();
    void tick(double dt);
    void pause();
    void stop();
    void lose(LoseReason reason);

    // Drag stepping: the player's drag follows the pointer under the board's physics.
    std::optional<int> blockAt(int x, int y) const;
    void beginDrag(int block, bool byBot);
    void dragMoved(double wx, double wy);
    bool canPlace(const DragState& drag, double x, double y) const;
    void drop(int x, int y, bool snap);

    // The bot's drag follows the path it planned, so it is set to each point of it as it stands;
    // the release puts the block back without a move, shown with the given animation. Both leave a
    // player's drag alone.
    void guideDrag(double x, double y);
    void releaseBotDrag(Animation animation = Animation::none);

    // A move to (x, y), animated from where the block was dragged to.
    void commitMove(int block, int x, int y, double fromX, double fromY);

    // Undo, restart and boosters.
    void undo();
    void restart();
    void toggleBooster(Booster booster);
    bool tapCell(int x, int y);

    // Hint.
    void requestHint();

    // Bot play.
    void startBot();
    void stopBot();

  Q_SIGNALS:
    void stateChanged(GameSession::Animation animation);
    void phaseChanged();
    void remainingChanged();
    void elapsedChanged();
    void dragChanged(GameSession::Animation animation);
    void leavingChanged(GameSession::Animation animation);
    void hintChanged();
    void resultChanged();
    void armedChanged();
    void ufoPickChanged();
    void bannerChanged();
    void assistedChanged();
    void botPlayingChanged();
    void thinkingChanged();
    void shakeChanged();
    void comboChanged();
    void bigClearChanged();
    // After every published change, for views that only redraw.
    void changed();

  private:
    // Marks the published changes made while it lives as parts of one animation.
    class AnimationScope {
      public:
        AnimationScope(GameSession& session, Animation animation)
            : m_session(session), m_previous(session.m_animation)
        {
            session.m_animation = animation;
        }
        ~AnimationScope() { m_session.m_animation = m_previous; }
        AnimationScope(const AnimationScope&) = delete;
        AnimationScope& operator=(const AnimationScope&) = delete;

      private:
        GameSession& m_session;
        Animation m_previous;
    };

    // Publishing setters: each emits its signal on every call.
    void setState(const GameState& state);
    void publishPhase(Phase phase);
    void setRemaining(double value);
    void setElapsed(double value);
    void setDrag(std::optional<DragState> drag);
    void setLeaving(std::vector<Leaving> leaving);
    void setHint(std::optional<PlanStep> hint);
    void setResult(std::optional<Result> result);
    void setArmed(std::optional<Booster> armed);
    void setUfoPick(std::optional<int> pick);
    void setBanner(std::optional<QString> banner);
    void setAssisted(bool assisted);
    void setBotPlaying(bool playing);
    void setThinking(bool thinking);
    void setShake(int shake);
    void setBigClear(int bigClear);
    void play(SoundEffect effect);

    // Moves (game_session_moves.cpp).
    std::vector<Leaving> leavingItems(const GameState& before, const GameState& after, int block, int x,
                                      int y, double fromX, double fromY) const;
    void afterMove();
    void applyBoosterUse(Booster booster, const GameState& next); // (game_session_boosters.cpp)
    void applyBoosterChange(const GameState& next, Animation animation,
                            const std::optional<std::vector<Leaving>>& items);
    void appendLeaving(const std::vector<Leaving>& items); // publishes under the current animation
    void scheduleLeavingCleanup(const std::vector<Leaving>& items);
    void playMoveSound(int left);
    void win();
    Result recordWin(int stars, bool swift);

    // The hint's answer (game_session.cpp).
    void applyHint(const GameState& asked, std::optional<PlanStep> step);

    Services m_services;
    std::shared_ptr<const Rules> m_rules;
    GameState m_initial; // the settled start position
    bool m_isDaily;
    std::int64_t m_number;

    GameState m_state;
    Phase m_phase = Phase::playing();
    double m_remaining = 0;
    double m_elapsed = 0;
    std::optional<DragState> m_drag;
    std::vector<Leaving> m_leaving;
    std::optional<PlanStep> m_hint;
    std::optional<Result> m_result;
    std::optional<Booster> m_armed;
    std::optional<int> m_ufoPick;
    std::optional<QString> m_banner;
    bool m_assisted = false;
    bool m_botPlaying = false;
    bool m_thinking = false;
    int m_shake = 0;
    TimedBanner<Combo> m_combo;
    int m_bigClear = 0;
    Animation m_animation = Animation::none;

    std::vector<GameState> m_history;
    int m_clearStreak = 0;
    std::optional<TaskHandle> m_clock;
    bool m_clockHeld = false;

    DragPhysics m_physics;
    PuzzleSearches m_searches;
    BoosterTaps m_boosters;
    PuzzleBot m_bot; // running from startBot until stop or stopBot
};
