// The frame clock on a virtual clock: display frames, the timelines they advance and the repaints the pacer
// holds fall at the virtual times a test moves through, each wake-up's repaints painted before the next,
// so counting repaints over frames does not depend on how busy the machine is.
#pragma once

#include "ui/kit/frame_ticker.h"
#include "ui/kit/frame_time.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <vector>

namespace uitest {

class VirtualFrameTime final : public kit::FrameTime {
  public:
    double now() const override { return m_now; }

    std::unique_ptr<Alarm> alarm(std::function<void()> fire) override
    {
        auto made = std::make_unique<VirtualAlarm>(*this, std::move(fire));
        m_alarms.push_back(made.get());
        return made;
    }

    // Moves the clock by `seconds`: every wake-up that falls due on the way runs at its time (also those
    // it sets), and the events it posts (repaints among them) are handled before the clock moves on.
    void advance(double seconds)
    {
        const double until = m_now + seconds;
        while (VirtualAlarm* next = nextDue(until)) {
            m_now = std::max(m_now, next->due);
            next->active = false;
            next->fire();
            QCoreApplication::processEvents();
        }
        m_now = until;
        QCoreApplication::processEvents();
    }

  private:
    struct VirtualAlarm final : Alarm {
        VirtualAlarm(VirtualFrameTime& owner, std::function<void()> onDue)
            : time(owner), fire(std::move(onDue))
        {
        }
        ~VirtualAlarm() override { std::erase(time.m_alarms, this); }
        void start(int ms) override
        {
            due = time.m_now + ms / 1000.0;
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        int remainingTime() const override
        {
            return active ? std::max(0, int(std::ceil((due - time.m_now) * 1000 - 1e-9))) : -1;
        }
        VirtualFrameTime& time;
        std::function<void()> fire;
        double due = 0;
        bool active = false;
    };

    VirtualAlarm* nextDue(double until) const
    {
        VirtualAlarm* next = nullptr;
        for (VirtualAlarm* a : m_alarms)
            if (a->active && a->due <= until + 1e-9 && (!next || a->due < next->due))
                next = a;
        return next;
    }

    double m_now = 1000;
    std::vector<VirtualAlarm*> m_alarms;
};

// Runs the process's frame clock on a virtual clock for one scope.
class VirtualFrames {
  public:
    VirtualFrames() { kit::FrameTicker::shared().setTime(&m_time); }
    ~VirtualFrames() { kit::FrameTicker::shared().setTime(nullptr); }
    VirtualFrames(const VirtualFrames&) = delete;
    VirtualFrames& operator=(const VirtualFrames&) = delete;

    VirtualFrameTime& time() { return m_time; }
    void advance(double seconds) { m_time.advance(seconds); }

  private:
    VirtualFrameTime m_time;
};

} // namespace uitest
