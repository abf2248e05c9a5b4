// Redraws on the shared frame clock.
#include "ui/kit/timeline.h"

#include "ui/kit/frame_ticker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

namespace {
// Asks one widget to repaint at an interval, driven by the shared frame clock or by a given tick
// source. Pausing, resuming and changing the source go through start() and stop(), and both
// sources end in onTimeout(), which emits the time before it requests the repaint.
constexpr int FRAME_MS = 16;
}

Timeline::Timeline(QWidget* target, double minInterval, Clock* clock)
    : QObject(target), m_target(target), m_clock(clock ? clock : &defaultClock()),
      m_intervalMs(std::max(FRAME_MS, int(std::lround(minInterval * 1000))))
{
    // m_paused starts out true, so this call counts as a change and starts the ticks.
    setPaused(false);
}

Timeline::~Timeline()
{
    stop();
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

void Timeline::setTickSource(TickSource* source)
{
    stop();
    m_tickSource = source;
    if (!m_paused)
        start();
}

void Timeline::start()
{
    if (m_tickSource) {
        m_stopTicks = m_tickSource->repeat(this, m_intervalMs, [this] { onTimeout(); });
        return;
    }
    FrameTicker::shared().subscribe(
        this, [this](double) { onTimeout(); }, m_intervalMs > FRAME_MS ? m_intervalMs / 1000.0 : 0);
}

void Timeline::stop()
{
    FrameTicker::shared().unsubscribe(this);
    // Emptied before it is called, so a second stop() cannot call it again.
    if (m_stopTicks)
        std::exchange(m_stopTicks, {})();
}

void Timeline::setClock(Clock* clock)
{
    m_clock = clock ? clock : &defaultClock();
}

void Timeline::onTimeout()
{
    // Emitted before the visibility test, so listeners get ticks while the target is hidden.
    Q_EMIT tick(now());
    if (!m_target || !m_target->isVisible())
        return;
    const QRegion region = m_region ? m_region() : QRegion();
    if (region.isEmpty())
        m_target->update();
    else
        m_target->update(region);
}

} // namespace kit
