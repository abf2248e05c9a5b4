// The whole board's two jolts: a sideways shake when a booster tap is refused
// and a small pop when many blocks clear at once. Each replays its key frames
// whenever the session's counter moves. With calm effects on, the counter is
// followed silently: switching calm on or off never plays a jolt of its own,
// and a jolt already running stops.
#pragma once

#include "ui/kit/motion.h"

namespace puzzle {

class BoardJolt {
  public:
    static BoardJolt shake(); // horizontal offset in points
    static BoardJolt pop();   // scale factor about the board's centre

    // The session's counter as it is now; `calm` mutes the jolt.
    void follow(int counter, bool calm, double now);
    double value(double now) const;
    bool running(double now) const;

  private:
    explicit BoardJolt(kit::KeyframeTrack track, double rest) : m_track(std::move(track)), m_rest(rest) {}

    kit::KeyframeTrack m_track;
    double m_rest;
    int m_counter = 0;
    bool m_seen = false;
    double m_started = 0;
    bool m_playing = false;
};

} // namespace puzzle
