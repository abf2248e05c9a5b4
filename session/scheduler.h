// Delayed calls and repeating ticks on the main event loop, behind an interface
// so that anything timed (clocks, bots, fades, clean-ups) can be driven by a
// virtual clock in tests. Every task names an owner: when the owner is
// destroyed the task is dropped, so a late call never reaches a dead object.
#pragma once

#include <QObject>

#include <cmath>
#include <functional>
#include <memory>

// Cancels a scheduled task; copies share the task. A default handle holds none.
class TaskHandle {
  public:
    struct Control {
        virtual ~Control() = default;
        virtual void cancel() = 0;
        virtual bool isActive() const = 0;
    };

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<Control> control) : m_control(std::move(control)) {}

    void cancel()
    {
        if (m_control)
            m_control->cancel();
    }
    // True while the task may still run: not cancelled, owner alive, not finished.
    bool isActive() const { return m_control && m_control->isActive(); }

  private:
    std::shared_ptr<Control> m_control;
};

// A duration in seconds as the whole milliseconds the scheduler takes, rounded to nearest.
inline int toMilliseconds(double seconds)
{
    return static_cast<int>(std::lround(seconds * 1000));
}

class Scheduler {
  public:
    virtual ~Scheduler() = default;

    // Runs fn once after ms milliseconds unless cancelled or the owner is gone.
    // A null owner ties the call to nothing.
    virtual TaskHandle callLater(QObject* owner, int ms, std::function<void()> fn) = 0;
    // Runs fn every ms milliseconds, the first time ms from now, until cancelled
    // or the owner is gone.
    virtual TaskHandle repeat(QObject* owner, int ms, std::function<void()> fn) = 0;

    // The scheduler of the running application (QTimer on the event loop).
    static Scheduler& main();
};
