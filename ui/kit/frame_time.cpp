// The steady clock and precise timers of the event loop.
#include "ui/kit/frame_time.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kit {
namespace {

// Implements FrameTime on Qt: SteadyTime reads seconds from a QElapsedTimer started in its
// constructor, and alarm() wraps a single-shot precise QTimer around the caller's function.
// steady() returns the same instance on each call, so readings taken in different places share one
// origin and can be subtracted. An alarm owns its timer, so destroying the alarm also cancels a
// pending call.
class TimerAlarm final : public FrameTime::Alarm {
  public:
    explicit TimerAlarm(std::function<void()> fire)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(fire));
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int remainingTime() const override { return m_timer.remainingTime(); }

  private:
    QTimer m_timer;
};

class SteadyTime final : public FrameTime {
  public:
    SteadyTime() { m_origin.start(); }
    double now() const override { return double(m_origin.nsecsElapsed()) / 1e9; }
    std::unique_ptr<Alarm> alarm(std::function<void()> fire) override
    {
        return std::make_unique<TimerAlarm>(std::move(fire));
    }

  private:
    QElapsedTimer m_origin;
};

} // namespace

FrameTime& FrameTime::steady()
{
    // Never destroyed: the frame clock outlives the application.
    static auto* time = new SteadyTime;
    return *time;
}

} // namespace kit
