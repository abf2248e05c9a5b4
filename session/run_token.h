// RunToken: tells the current run of a timed loop (a bot's) from one that has ended. A loop starts a
// run, carries its ticket into every wait and acts only while that ticket is current; ending the run,
// or starting another, makes every earlier ticket stale, so a step of a stopped loop never acts again.
// It also keeps the loop's pending wait on the scheduler and cancels it when the run ends.
#pragma once

#include "session/scheduler.h"

#include <cstdint>
#include <functional>

class RunToken {
  public:
    using Ticket = std::uint64_t;

    RunToken() = default;
    ~RunToken() { m_pending.cancel(); }
    RunToken(const RunToken&) = delete;
    RunToken& operator=(const RunToken&) = delete;

    // A new run; every ticket of an earlier one goes stale.
    Ticket start()
    {
        end();
        m_running = true;
        return m_current;
    }
    // Ends the run: its pending wait is cancelled and every ticket goes stale.
    void end()
    {
        m_pending.cancel();
        m_pending = TaskHandle();
        m_running = false;
        ++m_current;
    }

    bool running() const { return m_running; }
    bool isCurrent(Ticket ticket) const { return m_running && ticket == m_current; }
    // True while a wait of the run is pending on the scheduler.
    bool waiting() const { return m_pending.isActive(); }

    // Runs fn after ms unless the ticket's run has ended by then; the wait becomes the run's pending one.
    void later(Scheduler& scheduler, QObject* owner, Ticket ticket, int ms, std::function<void()> fn)
    {
        m_pending = scheduler.callLater(owner, ms, [this, ticket, fn = std::move(fn)] {
            if (isCurrent(ticket))
                fn();
        });
    }

  private:
    Ticket m_current = 0;
    bool m_running = false;
    TaskHandle m_pending;
};
