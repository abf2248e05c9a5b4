// EndlessBoosterTaps: the hammer and the rocket on one Endless screen. It keeps the armed booster (the
// session publishes it), arms one from the booster bar when the player holds one or has the coins to
// buy one, turns a tap on the board into a cell, and pays for a use from the stock, else by buying
// one, before the session clears the board. A use the player cannot pay for only disarms.
#pragma once

#include "session/booster.h"

#include <QPointF>

#include <array>
#include <functional>
#include <optional>

class EndlessSession;
class Progress;
class SoundEngine;

class EndlessBoosterTaps {
  public:
    // The third booster is not offered on this screen.
    static constexpr std::array<Booster, 2> OFFERED = {Booster::hammer, Booster::rocket};

    // onArmed hears every set of the armed booster, also when it is unchanged.
    EndlessBoosterTaps(EndlessSession& session, Progress& progress, SoundEngine& sound,
                       std::function<void()> onArmed);
    EndlessBoosterTaps(const EndlessBoosterTaps&) = delete;
    EndlessBoosterTaps& operator=(const EndlessBoosterTaps&) = delete;

    std::optional<Booster> armed() const { return m_armed; }
    void toggle(Booster booster);
    void boardTapped(QPointF local, int size, double cell); // local: origin at the grid's top-left
    void use(int x, int y);
    void disarm() { setArmed(std::nullopt); }

  private:
    void setArmed(std::optional<Booster> armed);

    EndlessSession& m_session;
    Progress& m_progress;
    SoundEngine& m_sound;
    std::function<void()> m_onArmed;
    std::optional<Booster> m_armed;
};
