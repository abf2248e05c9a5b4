// The time the frame clock and the repaint pacer keep, and their single-shot wake-ups: in the game the
// event loop's steady clock and precise timers; in a test a clock that moves only when told, so frames and
// held repaints fall where the test puts them however busy the machine is.
#pragma once

#include <functional>
#include <memory>

namespace kit {

class FrameTime {
  public:
    // A single-shot wake-up, as a single-shot precise QTimer.
    class Alarm {
      public:
        virtual ~Alarm() = default;
        // Calls the alarm's function once, `ms` from now; a pending call is moved.
        virtual void start(int ms) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
        // Milliseconds until the call; -1 when none is pending.
        virtual int remainingTime() const = 0;
    };

    virtual ~FrameTime() = default;
    // Seconds on a steady clock.
    virtual double now() const = 0;
    virtual std::unique_ptr<Alarm> alarm(std::function<void()> fire) = 0;

    // The event loop's.
    static FrameTime& steady();
};

} // namespace kit
