// The boosters on the session: arming and disarming, and publishing what a tap meant (BoosterTaps
// decides that). A use is kept in the history like a move, and the blocks it cleared join the exit
// animations.
#include "session/game_session.h"

#include "engine/booster_clearing.h"
#include "session/sound_engine.h"

// Arms a booster, or disarms it when it is already armed. Arming another one replaces the first,
// and the block picked for that one is dropped with it.
void GameSession::toggleBooster(Booster booster)
{
    if (!m_phase.isPlaying())
        return;
    // Tested before ownership, so an armed booster can be put away whatever the owned check would
    // say.
    if (m_armed == booster) {
        setArmed(std::nullopt);
        setUfoPick(std::nullopt);
        return;
    }
    if (!m_boosters.owned(booster))
        return;
    setArmed(booster);
    setUfoPick(std::nullopt);
    // A shown hint and an armed booster exclude each other: requestHint disarms in turn.
    setHint(std::nullopt);
    play(SoundEffect::tap);
}

// Returns false only when no booster is armed or play is not running; a rejected tap still counts
// as handled.
bool GameSession::tapCell(int x, int y)
{
    if (!m_armed || !m_phase.isPlaying())
        return false;
    const Booster booster = *m_armed;
    const BoosterTaps::Tap tap = m_boosters.tap(*this, booster, x, y);
    switch (tap.kind) {
    case BoosterTaps::Tap::Kind::rejected:
        // A counter rather than a flag, so that a second rejection in a row, say 3 to 4, is again
        // a new value.
        setShake(m_shake + 1);
        play(SoundEffect::bump);
        break;
    case BoosterTaps::Tap::Kind::picked:
        setUfoPick(tap.block);
        play(SoundEffect::pickup);
        break;
    case BoosterTaps::Tap::Kind::disarmed:
        setArmed(std::nullopt);
        break;
    case BoosterTaps::Tap::Kind::used:
        applyBoosterUse(booster, tap.next);
        break;
    }
    return true;
}

void GameSession::applyBoosterUse(Booster booster, const GameState& next)
{
    if (booster == Booster::ufo) {
        applyBoosterChange(next, Animation::ufoPutDown, std::nullopt);
        setUfoPick(std::nullopt);
    } else {
        const int gate = booster == Booster::rocket ? GATE_ROCKET : GATE_HAMMER;
        std::vector<Leaving> items;
        // Collected before applyBoosterChange, while m_state still holds the cells the blocks are
        // leaving. No door is involved, hence the direction (0, 0).
        for (const int i : blocksThatLeft(*m_rules, m_state, next)) {
            const auto k = static_cast<std::size_t>(i);
            items.push_back({QUuid::createUuid(), i, static_cast<double>(m_state.px[k]),
                             static_cast<double>(m_state.py[k]), 0, 0, gate});
        }
        applyBoosterChange(next, Animation::boosterClear, items);
    }
    setArmed(std::nullopt);
    play(booster == Booster::rocket ? SoundEffect::rocket : SoundEffect::booster);
    afterMove();
}

void GameSession::applyBoosterChange(const GameState& next, Animation animation,
                                     const std::optional<std::vector<Leaving>>& items)
{
    // Saved before setState overwrites it, so that the use can be undone.
    m_history.push_back(m_state);
    {
        AnimationScope scope(*this, animation);
        setState(next);
        if (items)
            appendLeaving(*items);
    }
    if (items)
        scheduleLeavingCleanup(*items);
}
