// Virtual-clock tasks kept in a small list; ties run in the order scheduled.
#include "session/virtual_scheduler.h"

#include <algorithm>

// Runs callbacks on a clock that moves only in advance(). Both scheduling calls go through add(),
// which shares each task between the list and the returned handle, so cancel() only sets a flag
// that nextDue() checks. advance() searches again after each callback, so tasks it added or
// cancelled count at once.
struct VirtualScheduler::Task : TaskHandle::Control {
    QPointer<QObject> owner;
    // Tells a task without an owner from one whose owner was destroyed: the QPointer is null in
    // both.
    bool hasOwner = false;
    std::int64_t due = 0;
    std::int64_t interval = 0;
    bool once = true;
    bool cancelled = false;
    std::uint64_t sequence = 0;
    std::function<void()> fn;

    bool ownerGone() const { return hasOwner && owner.isNull(); }
    void cancel() override { cancelled = true; }
    bool isActive() const override { return !cancelled && !ownerGone(); }
};

TaskHandle VirtualScheduler::callLater(QObject* owner, int ms, std::function<void()> fn)
{
    return add(owner, ms, true, std::move(fn));
}

TaskHandle VirtualScheduler::repeat(QObject* owner, int ms, std::function<void()> fn)
{
    return add(owner, ms, false, std::move(fn));
}

TaskHandle VirtualScheduler::add(QObject* owner, int ms, bool once, std::function<void()> fn)
{
    auto task = std::make_shared<Task>();
    task->owner = owner;
    task->hasOwner = owner != nullptr;
    task->interval = std::max(ms, 0);
    task->due = m_now + task->interval;
    task->once = once;
    task->sequence = m_sequence++;
    task->fn = std::move(fn);
    m_tasks.push_back(task);
    return TaskHandle(task);
}

std::shared_ptr<VirtualScheduler::Task> VirtualScheduler::nextDue(std::int64_t until) const
{
    std::shared_ptr<Task> best;
    for (const auto& t : m_tasks) {
        if (!t->isActive() || t->due > until)
            continue;
        if (!best || t->due < best->due || (t->due == best->due && t->sequence < best->sequence))
            best = t;
    }
    return best;
}

void VirtualScheduler::advance(std::int64_t ms)
{
    const std::int64_t until = m_now + ms;
    while (auto task = nextDue(until)) {
        m_now = task->due;
        if (task->once) {
            // Marked before the callback runs, or nextDue() would pick the same task again.
            task->cancelled = true;
        } else {
            // A zero interval would spin for ever inside one advance.
            task->due += std::max<std::int64_t>(task->interval, 1);
            // A fresh number puts the repeat behind tasks already waiting for the same time.
            task->sequence = m_sequence++;
        }
        task->fn();
    }
    // A 10 ms repeat added at 0 runs at 10 and 20 in advance(25); the clock then ends at 25, with
    // 30 due next.
    m_now = until;
    std::erase_if(m_tasks, [](const auto& t) { return !t->isActive(); });
}

int VirtualScheduler::pendingCount() const
{
    return int(std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return t->isActive(); }));
}
