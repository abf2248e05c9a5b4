// Holding and handing over window repaint requests on the display's frames.
#include "ui/kit/repaint_pacer.h"

#include "ui/kit/frame_ticker.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace kit {

void RepaintPacer::install()
{
    qApp->installEventFilter(new RepaintPacer(FrameTicker::shared(), qApp));
}

RepaintPacer::RepaintPacer(FrameTicker& ticker, QObject* parent)
    : QObject(parent), m_ticker(ticker), m_timer(ticker.time().alarm([this] { onTimer(); }))
{
    m_ticker.setAfterFrame([this] { releaseHeld(); });
}

RepaintPacer::~RepaintPacer()
{
    m_ticker.setAfterFrame({});
}

// The window's repaint manager posts no other request while one is held, so the held one carries every
// change made until it is delivered.
bool RepaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest || m_delivering || !watched->isWidgetType())
        return false;
    Window& window = windowOf(static_cast<QWidget*>(watched));
    if (window.held)
        return true;
    if (!due(window)) {
        hold(window);
        return true;
    }
    painted(window);
    return false;
}

void RepaintPacer::painted(Window& window)
{
    window.paintedAt = m_ticker.elapsed();
    window.paintedFrame = m_ticker.frame();
    window.lastSecond[window.oldest] = window.paintedAt;
    window.oldest = (window.oldest + 1) % window.lastSecond.size();
}

// A frame that comes a little early after one that came late must not make a second hold one repaint
// more than the display shows; a little slack covers the rounding of whoever counts them.
double RepaintPacer::secondAllows(const Window& window) const
{
    constexpr double SLACK = 0.002;
    return window.lastSecond[window.oldest] + 1 + SLACK;
}

double RepaintPacer::earliest(const Window& window) const
{
    return std::max(window.paintedAt + FrameTicker::frameSeconds(), secondAllows(window));
}

RepaintPacer::Window& RepaintPacer::windowOf(QWidget* widget)
{
    std::erase_if(m_windows, [](const Window& w) { return w.widget.isNull(); });
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [widget](const Window& w) { return w.widget == widget; });
    if (it != m_windows.end())
        return *it;
    const auto rate = std::size_t(std::lround(1 / FrameTicker::frameSeconds()));
    m_windows.push_back({widget, -1, -1, false, std::vector<double>(rate, -1e9), 0});
    return m_windows.back();
}

// While something animates, a window repaints once per frame of the ticker, and not twice in the same
// display frame when the ticker starts just after a repaint; else once per frame's time. Never more than
// the display's rate in any second.
bool RepaintPacer::due(const Window& window) const
{
    if (window.paintedAt < 0)
        return true;
    const double now = m_ticker.elapsed();
    if (m_ticker.tickingSoon())
        return m_ticker.frame() > window.paintedFrame &&
               now - window.paintedAt >= FrameTicker::frameSeconds() / 4 && now >= secondAllows(window);
    return now >= earliest(window);
}

void RepaintPacer::hold(Window& window)
{
    window.held = true;
    const double wait = earliest(window) - m_ticker.elapsed();
    const int ms = std::max(1, int(std::ceil(wait * 1000)));
    if (!m_timer->isActive() || m_timer->remainingTime() > ms)
        m_timer->start(ms);
}

void RepaintPacer::deliver(Window& window)
{
    window.held = false;
    if (window.widget.isNull())
        return;
    painted(window);
    m_delivering = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window.widget, &request);
    m_delivering = false;
}

// A request held because the last second had its repaints waits on, to the frame that second allows.
void RepaintPacer::releaseHeld()
{
    m_timer->stop();
    // A repaint may close a window and so change the list.
    std::vector<QPointer<QWidget>> held;
    for (const Window& w : m_windows)
        if (w.held)
            held.push_back(w.widget);
    for (const QPointer<QWidget>& widget : held) {
        if (widget.isNull())
            continue;
        Window& window = windowOf(widget);
        if (m_ticker.elapsed() >= secondAllows(window))
            deliver(window);
        else
            hold(window);
    }
}

// The frame a held request waited for is over. While something animates the ticker's next frame carries
// it, and the timer stays as a guard in case everything comes to rest first.
void RepaintPacer::onTimer()
{
    if (m_ticker.tickingSoon())
        m_timer->start(int(std::ceil(FrameTicker::frameSeconds() * 1000)));
    else
        releaseHeld();
}

} // namespace kit
