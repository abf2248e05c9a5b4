// A scheduler on a virtual clock for tests: nothing runs until advance() moves
// the clock, and then every due task runs in time order, exactly at its time.
#pragma once

#include "session/scheduler.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class VirtualScheduler : public Scheduler {
  public:
    TaskHandle callLater(QObject* owner, int ms, std::function<void()> fn) override;
    TaskHandle repeat(QObject* owner, int ms, std::function<void()> fn) override;

    // Moves the clock forward, running every task that falls due on the way
    // (also tasks that those tasks schedule within the span).
    void advance(std::int64_t ms);
    std::int64_t now() const { return m_now; }
    int pendingCount() const;

  private:
    struct Task;
    TaskHandle add(QObject* owner, int ms, bool once, std::function<void()> fn);
    std::shared_ptr<Task> nextDue(std::int64_t until) const;

    std::int64_t m_now = 0;
    std::uint64_t m_sequence = 0;
    std::vector<std::shared_ptr<Task>> m_tasks;
};
