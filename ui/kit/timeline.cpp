// Timer-driven redraws at a fixed rate.
#include "ui/kit/timeline.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr int FRAME_MS = 16;
}

Timeline::Timeline(QWidget* target, double minInterval, Clock* clock)
    : QObject(target), m_target(target), m_clock(clock ? clock : &defaultClock())
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(std::max(FRAME_MS, int(std::lround(minInterval * 1000))));
    connect(&m_timer, &QTimer::timeout, this, &Timeline::onTimeout);
    setPaused(false);
}

void Timeline::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        stop();
    else
        start();
}

void Timeline::setScheduler(Scheduler* scheduler)
{
    stop();
    m_scheduler = scheduler;
    if (!m_paused)
        start();
}

void Timeline::start()
{
    if (m_scheduler)
        m_task = m_scheduler->repeat(this, m_timer.interval(), [this] { onTimeout(); });
    else
        m_timer.start();
}

void Timeline::stop()
{
    m_timer.stop();
    m_task.cancel();
}

void Timeline::setClock(Clock* clock)
{
    m_clock = clock ? clock : &defaultClock();
}

void Timeline::onTimeout()
{
    Q_EMIT tick(now());
    if (m_target && m_target->isVisible())
        m_target->update();
}

} // namespace kit
