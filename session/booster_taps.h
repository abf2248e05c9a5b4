// BoosterTaps: what the player's boosters do on one puzzle session. It arms and disarms a booster,
// and turns a tap on the board into its use: the hammer smashes one block, the rocket clears a whole
// colour, the UFO picks a block up with the first tap and puts it down with the second. It spends the
// player's stock and rejects a tap that does nothing with a shake. The armed booster, the UFO's pick
// and the shake are published fields of the session, so it writes them through the session.
#pragma once

#include "engine/game_state.h"
#include "session/booster.h"

class GameSession;
class Progress;

class BoosterTaps {
  public:
    BoosterTaps(GameSession& session, Progress& progress) : m_session(session), m_progress(progress) {}

    void toggle(Booster booster);
    // True when the tap was meant for the armed booster, also when it was rejected.
    bool tapCell(int x, int y);

  private:
    bool tapUfo(int x, int y);
    bool tapClearing(int x, int y);
    bool reject();
    GameState cleared(Booster booster, int block) const;

    GameSession& m_session;
    Progress& m_progress;
};
