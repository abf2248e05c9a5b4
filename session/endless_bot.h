// EndlessBot: bot play on one Endless screen. It plays the scratch game the session deals it as a
// person would, through the session's public operations: it picks the best placement, carries the
// piece there as an animated drag, drops it, and asks for a new game when a run ends. On an Adventure
// level it moves on after a win or after MAX_TRIES lost attempts in a row. It owns the loop on the
// scheduler, whose run token keeps a step of a stopped loop from acting, and the count of attempts.
#pragma once

#include "session/run_token.h"

#include <functional>

class BotSettings;
class EndlessSession;
class Scheduler;

class EndlessBot {
  public:
    static constexpr int MAX_TRIES = 3; // lost Adventure attempts in a row before moving on

    // onNext goes on to the next Adventure level (empty for classic and daily); onTries hears every
    // change of the count of attempts.
    EndlessBot(EndlessSession& session, Scheduler& scheduler, BotSettings& settings,
               std::function<void()> onNext, std::function<void()> onTries);
    EndlessBot(const EndlessBot&) = delete;
    EndlessBot& operator=(const EndlessBot&) = delete;

    // True while the loop waits for its next step.
    bool waiting() const { return m_run.waiting(); }
    int tries() const { return m_tries; }
    // Deals a scratch game and plays it, and the ones after it, until cancel.
    void start();
    // Ends the loop at once: no wait of it acts again.
    void cancel() { m_run.end(); }

  private:
    using Ticket = RunToken::Ticket;

    void step(Ticket run);
    void move(Ticket run);
    void release(Ticket run, int slot, int x, int y);
    void endOfRun(Ticket run);
    void setTries(int tries);
    void wait(Ticket run, double seconds, std::function<void()> next);

    EndlessSession& m_session;
    Scheduler& m_scheduler;
    BotSettings& m_settings;
    std::function<void()> m_onNext;
    std::function<void()> m_onTries;
    RunToken m_run;
    int m_tries = 0;
};
