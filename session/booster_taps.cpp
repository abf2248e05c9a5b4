// The meaning of a tap with a booster armed, and the stock it spends. A UFO put-down spends only once it
// fits; a clearing booster spends on the tap, and one no longer owned disarms without a shake.
#include "session/booster_taps.h"

#include "engine/booster_clearing.h"
#include "session/game_session.h"
#include "session/progress.h"

bool BoosterTaps::owned(Booster booster) const
{
    return m_progress.count(booster) >= 1;
}

BoosterTaps::Tap BoosterTaps::tap(const GameSession& session, Booster armed, int x, int y)
{
    if (armed == Booster::ufo)
        return tapUfo(session, x, y);
    return tapClearing(session, armed, x, y);
}

BoosterTaps::Tap BoosterTaps::tapUfo(const GameSession& session, int x, int y)
{
    if (!session.ufoPick()) {
        const auto b = session.blockAt(x, y);
        if (!b || !boosterTakes(Booster::ufo, session.state(), *b))
            return {};
        return {Tap::Kind::picked, *b, {}};
    }
    if (!owned(Booster::ufo))
        return {};
    const auto next = ufoPutDown(session.rules(), session.state(), *session.ufoPick(), x, y);
    if (!next)
        return {};
    m_progress.use(Booster::ufo);
    return {Tap::Kind::used, 0, *next};
}

BoosterTaps::Tap BoosterTaps::tapClearing(const GameSession& session, Booster booster, int x, int y)
{
    const auto b = session.blockAt(x, y);
    if (!b || !boosterTakes(booster, session.state(), *b))
        return {};
    if (!m_progress.use(booster))
        return {Tap::Kind::disarmed, 0, {}};
    const Rules& rules = session.rules();
    const GameState next = booster == Booster::hammer ? hammerBlock(rules, session.state(), *b)
                                                      : rocketColour(rules, session.state(), *b);
    return {Tap::Kind::used, 0, next};
}
