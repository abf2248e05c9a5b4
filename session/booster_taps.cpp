// The three boosters. A booster use is not a move: the move count, fuses, bars and the combo streak
// stay as they are, but like a move it leaves the position before it in the history.
#include "session/booster_taps.h"

#include "session/game_session.h"
#include "session/progress.h"
#include "session/sound_engine.h"

#include <algorithm>

void BoosterTaps::toggle(Booster booster)
{
    GameSession& s = m_session;
    if (!s.phase().isPlaying())
        return;
    if (s.armed() == booster) {
        s.setArmed(std::nullopt);
        s.setUfoPick(std::nullopt);
        return;
    }
    if (m_progress.count(booster) < 1)
        return;
    s.setArmed(booster);
    s.setUfoPick(std::nullopt);
    s.setHint(std::nullopt);
    s.play(SoundEffect::tap);
}

bool BoosterTaps::tapCell(int x, int y)
{
    const auto armed = m_session.armed();
    if (!armed || !m_session.phase().isPlaying())
        return false;
    if (*armed == Booster::ufo)
        return tapUfo(x, y);
    return tapClearing(x, y);
}

bool BoosterTaps::reject()
{
    m_session.setShake(m_session.shake() + 1);
    m_session.play(SoundEffect::bump);
    return true;
}

bool BoosterTaps::tapUfo(int x, int y)
{
    GameSession& s = m_session;
    if (!s.ufoPick()) {
        const auto b = s.blockAt(x, y);
        if (!b || s.state().isFrozen(*b))
            return reject();
        s.setUfoPick(*b);
        s.play(SoundEffect::pickup);
        return true;
    }
    const int p = *s.ufoPick();
    const Rules& rules = s.rules();
    // The put-down is clamped so that the whole block stays on the board.
    const int tx = std::max(0, std::min(x, rules.width() - rules.blockWidth(p)));
    const int ty = std::max(0, std::min(y, rules.height() - rules.blockHeight(p)));
    GameState next = s.state();
    if (m_progress.count(Booster::ufo) < 1 || !rules.lift(next, p, tx, ty))
        return reject();
    m_progress.use(Booster::ufo);
    s.applyBoosterChange(next, GameSession::Animation::ufoPutDown, std::nullopt);
    s.setUfoPick(std::nullopt);
    s.setArmed(std::nullopt);
    s.play(SoundEffect::booster);
    s.afterMove();
    return true;
}

GameState BoosterTaps::cleared(Booster booster, int block) const
{
    const Rules& rules = m_session.rules();
    GameState next = m_session.state();
    if (booster == Booster::hammer) {
        rules.removeBlock(next, block);
    } else {
        const std::int64_t colour = rules.color(block);
        for (int i = 0; i < rules.blockCount() && i < MAX_BLOCKS; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (rules.color(i) != colour || next.px[k] == LANE_LEFT)
                continue;
            if (next.px[k] == LANE_QUEUED)
                next.px[k] = LANE_LEFT; // still in its fountain: gone, thawing nothing
            else
                rules.removeBlock(next, i);
        }
    }
    rules.settleFresh(next);
    return next;
}

bool BoosterTaps::tapClearing(int x, int y)
{
    GameSession& s = m_session;
    const Booster booster = *s.armed();
    const auto b = s.blockAt(x, y);
    if (!b || (booster == Booster::rocket && s.state().isFrozen(*b)))
        return reject();
    if (!m_progress.use(booster)) {
        s.setArmed(std::nullopt);
        return true;
    }
    const GameState& before = s.state();
    const GameState next = cleared(booster, *b);
    std::vector<GameSession::Leaving> items;
    for (int i = 0; i < s.rules().blockCount() && i < MAX_BLOCKS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (before.px[k] >= 0 && next.px[k] == LANE_LEFT)
            items.push_back(
                {QUuid::createUuid(), i, static_cast<double>(before.px[k]), static_cast<double>(before.py[k]),
                 0, 0, booster == Booster::rocket ? GameSession::GATE_ROCKET : GameSession::GATE_HAMMER});
    }
    s.applyBoosterChange(next, GameSession::Animation::boosterClear, items);
    s.setArmed(std::nullopt);
    s.play(booster == Booster::rocket ? SoundEffect::rocket : SoundEffect::booster);
    s.afterMove();
    return true;
}
