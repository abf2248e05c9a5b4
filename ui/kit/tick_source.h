// Repeating ticks that can stand in for the frame clock, so a test drives a timeline from a virtual
// clock instead of the display.
#pragma once

#include <functional>

class QObject;

namespace kit {

class TickSource {
  public:
    virtual ~TickSource() = default;
    // Calls `tick` every `ms` milliseconds, the first time `ms` from now, until the returned function is
    // called or `owner` is gone.
    virtual std::function<void()> repeat(QObject* owner, int ms, std::function<void()> tick) = 0;
};

} // namespace kit
