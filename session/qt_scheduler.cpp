// QTimer-based tasks. A task without an owner keeps its timer until it ends.
#include "session/qt_scheduler.h"

#include <QPointer>
#include <QTimer>

namespace {

// Runs each task on a QTimer of its own; callLater and repeat differ only in the single-shot flag
// they hand to start. The handle watches the timer through a QPointer, so once the timer is
// deleted, cancel does nothing and isActive is false. Dropping a handle does not cancel its task.
class TimerControl : public TaskHandle::Control {
  public:
    explicit TimerControl(QTimer* timer) : m_timer(timer) {}
    void cancel() override
    {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
        m_timer = nullptr;
    }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

  private:
    QPointer<QTimer> m_timer;
};

} // namespace

Scheduler& Scheduler::main()
{
    static QtScheduler scheduler;
    return scheduler;
}

TaskHandle QtScheduler::callLater(QObject* owner, int ms, std::function<void()> fn)
{
    return start(owner, ms, true, std::move(fn));
}

TaskHandle QtScheduler::repeat(QObject* owner, int ms, std::function<void()> fn)
{
    return start(owner, ms, false, std::move(fn));
}

TaskHandle QtScheduler::start(QObject* owner, int ms, bool once, std::function<void()> fn)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(once);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, once, fn = std::move(fn)] {
        // Queued before fn, because fn may destroy the owner and the timer with it.
        if (once)
            timer->deleteLater();
        fn();
    });
    timer->start();
    return TaskHandle(std::make_shared<TimerControl>(timer));
}
