// Shake and pop key frames and their trigger.
#include "ui/puzzle/board_jolt.h"

namespace puzzle {

BoardJolt BoardJolt::shake()
{
    kit::KeyframeTrack track(0);
    // Swings to both sides with shrinking reach and ends on the rest value 0, so nothing jumps
    // when the track stops.
    track.linear(0, 0.01).linear(9, 0.05).linear(-9, 0.08).linear(6, 0.07).linear(0, 0.05);
    return BoardJolt(std::move(track), 0);
}

BoardJolt BoardJolt::pop()
{
    kit::KeyframeTrack track(1);
    track.linear(1, 0.01)
        .spring(1.035, 0.12, kit::Spring::fromDuration(0.5, 0))
        .spring(1, 0.3, kit::Spring::fromDuration(0.5, 0.3));
    return BoardJolt(std::move(track), 1);
}

void BoardJolt::follow(int counter, bool calm, double now)
{
    // The first call only records the counter, so a board first seen with a counter of 5 doesn't
    // jolt.
    const bool moved = m_seen && counter != m_counter;
    m_counter = counter;
    m_seen = true;
    // The counter is already stored, so a change made while calm isn't played later.
    if (calm) {
        m_playing = false;
        return;
    }
    if (moved) {
        m_started = now;
        m_playing = true;
    }
}

double BoardJolt::value(double now) const
{
    return running(now) ? m_track.value(now - m_started) : m_rest;
}

bool BoardJolt::running(double now) const
{
    // At the track's full length this turns false and value() returns the rest value.
    return m_playing && now - m_started < m_track.length();
}

} // namespace puzzle
