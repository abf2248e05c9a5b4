// TimedBanner: a published value that shows for a while unless something replaces it. show() puts a
// value up and takes it down when its time runs out; a later show() or clear() replaces it, and the
// earlier time then runs out without effect, so a newer value always keeps its full time. The time
// runs on the Scheduler (the virtual clock in tests), tied to the owner, and every change is announced
// through the owner's callback.
#pragma once

#include "session/scheduler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

template <typename T> class TimedBanner {
  public:
    TimedBanner(Scheduler& scheduler, QObject& owner, std::function<void()> announce)
        : m_scheduler(scheduler), m_owner(owner), m_announce(std::move(announce))
    {
    }
    TimedBanner(const TimedBanner&) = delete;
    TimedBanner& operator=(const TimedBanner&) = delete;

    const std::optional<T>& value() const { return m_value; }

    void show(T value, int ms)
    {
        set(std::move(value));
        m_scheduler.callLater(&m_owner, ms, [this, shown = m_serial] {
            if (shown == m_serial)
                set(std::nullopt);
        });
    }
    void clear() { set(std::nullopt); }

  private:
    void set(std::optional<T> value)
    {
        m_value = std::move(value);
        ++m_serial;
        m_announce();
    }

    Scheduler& m_scheduler;
    QObject& m_owner;
    std::function<void()> m_announce;
    std::optional<T> m_value;
    std::uint64_t m_serial = 0; // changes with every set: a timeout finding another value does nothing
};
