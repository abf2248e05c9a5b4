// BoosterTaps: what a tap on the board means while a booster is armed. The hammer smashes the tapped
// block, the rocket clears its colour, the UFO picks a block up with the first tap and puts it down with
// the second. It reads the session through its public getters, spends the player's stock, and answers
// with a Tap that the session publishes; what a use does to the position is the engine's.
#pragma once

#include "engine/game_state.h"
#include "session/booster.h"

class GameSession;
class Progress;

class BoosterTaps {
  public:
    struct Tap {
        // rejected: nothing the booster acts on there, or a put-down that does not fit or is no longer
        // owned; picked: the UFO holds `block`; disarmed: a clearing booster no longer owned; used: the
        // stock is spent and `next` is the position after the use.
        enum class Kind { rejected, picked, disarmed, used };
        Kind kind = Kind::rejected;
        int block = 0;
        GameState next;
    };

    explicit BoosterTaps(Progress& progress) : m_progress(progress) {}

    bool owned(Booster booster) const;
    Tap tap(const GameSession& session, Booster armed, int x, int y);

  private:
    Tap tapUfo(const GameSession& session, int x, int y);
    Tap tapClearing(const GameSession& session, Booster booster, int x, int y);

    Progress& m_progress;
};
