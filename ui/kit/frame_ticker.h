// The one frame clock of the process. Every running timeline is advanced from the same tick at the
// display's rate, so whatever moves in a window changes in one pass and the window repaints at most once
// per frame; a timeline that asks for a slower rate is advanced on the frames that fall due. With nothing
// running the timer stops and nothing wakes the process. Its time and wake-ups come from a FrameTime, which a
// test swaps for a virtual one.
#pragma once

#include "ui/kit/frame_time.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class FrameTicker : public QObject {
  public:
    static FrameTicker& shared();

    // Called with the frame's time (seconds on the ticker's own steady clock) on every frame until
    // unsubscribed; `owner` names the subscription. With an `interval` longer than a frame, only on the
    // first frame at or past each interval's end (within half a frame), and the ticker does not wake for
    // the frames between.
    void subscribe(const QObject* owner, std::function<void(double)> onFrame, double interval = 0);
    void unsubscribe(const QObject* owner);
    // Seconds on the ticker's steady clock.
    double elapsed() const;
    FrameTime& time() const { return *m_time; }
    // Runs the frames on `time` from now on (nullptr: the event loop's); frames count again from its present.
    void setTime(FrameTime* time);
    static double frameSeconds();
    // Whether any timeline is running, and so the timer.
    bool running() const { return m_timer->isActive(); }
    // Whether a frame is due within a display frame: something moves at the display's rate.
    bool tickingSoon() const;
    // The index of the last frame ticked (frames count display frames from the ticker's start).
    long long frame() const { return m_frame; }
    // Called at the end of every frame, after all subscribers; it does not keep the ticker running.
    // None clears it.
    void setAfterFrame(std::function<void()> afterFrame) { m_afterFrame = std::move(afterFrame); }

  private:
    FrameTicker();
    void onFrame();
    void scheduleNext();

    struct Subscriber {
        const QObject* owner;
        std::function<void(double)> onFrame;
        double interval; // 0: every frame
        double due;      // the time of its next call when slower than every frame
    };
    bool due(const Subscriber& s, double frameTime) const;
    long long nextFrame(double now) const;
    std::vector<Subscriber> m_subscribers;
    FrameTime* m_time;
    std::unique_ptr<FrameTime::Alarm> m_timer;
    long long m_frame = -1; // the index of the last frame ticked
    std::function<void()> m_afterFrame;
};

} // namespace kit
