// SearchRunner: runs solver work for one owner on a thread pool and hands each answer back to the
// main thread. An answer whose owner is gone is dropped. Every search gets its own stop flag, which
// the owner raises when the answer can no longer matter, so the solver ends early instead of running
// to its node cap; the runner raises all of them when it is destroyed.
#pragma once

#include "engine/rules.h"
#include "engine/solver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One breadth-first search; called on a pool thread, so it must only read what it is given.
using SolveFunction = std::function<Solver::Outcome(
    const std::shared_ptr<const Rules>& rules, const GameState& start, std::int64_t maxNodes,
    std::optional<Solver::Clock::time_point> deadline, const std::atomic<bool>* stop)>;

// The production search: a fresh Solver for each call.
Solver::Outcome solveWithSolver(const std::shared_ptr<const Rules>& rules, const GameState& start,
                                std::int64_t maxNodes, std::optional<Solver::Clock::time_point> deadline,
                                const std::atomic<bool>* stop);

class SearchRunner {
  public:
    // Pool priorities: a search the player waits for goes before the background dead-end checks.
    enum class Priority { utility = 0, userInitiated = 2 };
    using StopFlag = std::shared_ptr<std::atomic<bool>>;

    SearchRunner(QObject& owner, QThreadPool& pool) : m_owner(&owner), m_pool(pool) {}
    ~SearchRunner() { stopAll(); }
    SearchRunner(const SearchRunner&) = delete;
    SearchRunner& operator=(const SearchRunner&) = delete;

    // Runs work(stop) on the pool; deliver(answer) follows on the main thread while the owner lives.
    template <class Answer>
    StopFlag start(Priority priority, std::function<Answer(const std::atomic<bool>& stop)> work,
                   std::function<void(Answer)> deliver)
    {
        auto stop = std::make_shared<std::atomic<bool>>(false);
        std::erase_if(m_running, [](const StopFlag& f) { return f.use_count() == 1; });
        m_running.push_back(stop);
        // The answer travels through the application object, which outlives every owner; the weak
        // pointer is only read there, on the main thread.
        QPointer<QObject> owner = m_owner;
        m_pool.start(
            [stop, owner, work = std::move(work), deliver = std::move(deliver)] {
                Answer answer = work(*stop);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [owner, deliver, answer] {
                        if (owner)
                            deliver(answer);
                    },
                    Qt::QueuedConnection);
            },
            static_cast<int>(priority));
        return stop;
    }

    void stopAll()
    {
        for (const StopFlag& f : m_running)
            f->store(true);
        m_running.clear();
    }

  private:
    QObject* m_owner;
    QThreadPool& m_pool;
    std::vector<StopFlag> m_running;
};

// Raises a search's stop flag, if there is one.
inline void stopSearch(const SearchRunner::StopFlag& flag)
{
    if (flag)
        flag->store(true);
}
