// One display-rate timer for every animation.
#include "ui/kit/frame_ticker.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Frame n stands at n / 60 seconds on the ticker's clock, and all the frame arithmetic below rests
// on this.
constexpr double DISPLAY_RATE = 60;

} // namespace

FrameTicker& FrameTicker::shared()
{
    // Never destroyed: timelines may stop after the application has gone.
    static auto* ticker = new FrameTicker;
    return *ticker;
}

// The alarm is made from m_time, so m_time has to stay declared before m_timer in the class.
FrameTicker::FrameTicker() : m_time(&FrameTime::steady()), m_timer(m_time->alarm([this] { onFrame(); })) {}

void FrameTicker::setTime(FrameTime* time)
{
    m_timer->stop();
    m_time = time ? time : &FrameTime::steady();
    m_timer = m_time->alarm([this] { onFrame(); });
    // The new clock may read far from the old one, so the frame index and the slow subscribers'
    // due times are based on it afresh. Old values could hold frames back for a long time.
    m_frame = -1;
    const double now = elapsed();
    for (Subscriber& s : m_subscribers)
        if (s.interval > 0)
            s.due = now + s.interval;
    scheduleNext();
}

double FrameTicker::frameSeconds()
{
    return 1.0 / DISPLAY_RATE;
}

double FrameTicker::elapsed() const
{
    return m_time->now();
}

void FrameTicker::subscribe(const QObject* owner, std::function<void(double)> onFrame, double interval)
{
    // An owner has one subscription at most; subscribing again replaces it. An interval no longer
    // than a frame is stored as 0, meaning every frame.
    unsubscribe(owner);
    const bool slow = interval > frameSeconds();
    m_subscribers.push_back(
        {owner, std::move(onFrame), slow ? interval : 0, slow ? elapsed() + interval : 0});
    scheduleNext();
}

void FrameTicker::unsubscribe(const QObject* owner)
{
    std::erase_if(m_subscribers, [owner](const Subscriber& s) { return s.owner == owner; });
    if (m_subscribers.empty())
        m_timer->stop();
}

bool FrameTicker::tickingSoon() const
{
    return m_timer->isActive() && m_timer->remainingTime() <= int(std::ceil(frameSeconds() * 1000));
}

bool FrameTicker::due(const Subscriber& s, double frameTime) const
{
    // Half a frame of tolerance picks the nearest frame: a call due at 1.000 s is served from
    // about 0.992 s on.
    return s.interval == 0 || frameTime >= s.due - frameSeconds() / 2;
}

// The first frame after the last one ticked that some subscriber wants.
long long FrameTicker::nextFrame(double now) const
{
    // Strictly after both the last frame and the present: at 0.5 s, which is frame 30, the soonest
    // is 31.
    const long long soonest = std::max(m_frame + 1, (long long)std::floor(now * DISPLAY_RATE) + 1);
    long long next = -1;
    for (const Subscriber& s : m_subscribers) {
        const long long wanted =
            s.interval == 0
                ? soonest
                : std::max(soonest, (long long)std::ceil((s.due - frameSeconds() / 2) * DISPLAY_RATE));
        next = next < 0 ? wanted : std::min(next, wanted);
    }
    return next;
}

// Frames fall on whole multiples of the frame length from the ticker's start, never two on one.
void FrameTicker::scheduleNext()
{
    if (m_subscribers.empty())
        return;
    const double now = elapsed();
    const double wait = double(nextFrame(now)) / DISPLAY_RATE - now;
    // Rounded up so the alarm doesn't fire ahead of its frame: a wait of 16.67 ms becomes 17.
    const int ms = std::max(1, int(std::ceil(wait * 1000)));
    // An alarm already set to fire sooner is kept; onFrame passes over whoever isn't due and
    // schedules again.
    if (!m_timer->isActive() || m_timer->remainingTime() > ms)
        m_timer->start(ms);
}

void FrameTicker::onFrame()
{
    // A late wake drops the frames it missed: after frame 30, waking at 0.58 s gives 34.8, so
    // frame 35 comes next.
    m_frame = std::max(m_frame + 1, (long long)std::llround(elapsed() * DISPLAY_RATE));
    const double now = double(m_frame) / DISPLAY_RATE;
    // A subscriber may leave, or make another leave, while the frame runs.
    std::vector<const QObject*> owners;
    owners.reserve(m_subscribers.size());
    for (const Subscriber& s : m_subscribers)
        owners.push_back(s.owner);
    for (const QObject* owner : owners) {
        const auto it = std::find_if(m_subscribers.begin(), m_subscribers.end(),
                                     [owner](const Subscriber& s) { return s.owner == owner; });
        if (it == m_subscribers.end() || !due(*it, now))
            continue;
        if (it->interval > 0) {
            // Stepping from the old due time keeps a steady beat. If that is still past, the beat
            // restarts from now: interval 0.1, due 1.0, frame at 1.25 gives 1.35.
            it->due += it->interval;
            if (it->due < now)
                it->due = now + it->interval;
        }
        // Called through a copy, since the callback may unsubscribe its owner and so destroy the
        // stored function while it runs. For the same reason the iterator isn't used after the
        // call.
        const auto call = it->onFrame;
        call(now);
    }
    if (!m_subscribers.empty())
        scheduleNext();
    if (m_afterFrame)
        m_afterFrame();
}

} // namespace kit
