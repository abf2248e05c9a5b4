// Undo, restart and the three boosters. A booster use is not a move: the move count, fuses, bars and
// the combo streak stay as they are, but like a move it leaves the position before it in the history.
#include "session/game_session.h"

#include "session/progress.h"
#include "session/sound_engine.h"

#include <algorithm>

void GameSession::undo()
{
    if (!canUndo())
        return;
    const GameState previous = m_history.back();
    m_history.pop_back();
    {
        AnimationScope ease(*this, Animation::undo);
        setState(previous);
        setDrag(std::nullopt);
        setLeaving({});
    }
    // A check still running was asked about the position that has just been taken back.
    invalidateDeadEndCheck();
    if (m_phase.isLost())
        publishPhase(Phase::playing());
    setHint(std::nullopt);
    setBanner(std::nullopt);
    m_plan.clear();
    m_clearStreak = 0;
    play(SoundEffect::tap);
    afterMove();
}

void GameSession::restart()
{
    {
        AnimationScope ease(*this, Animation::restart);
        setState(m_initial);
        m_history.clear();
        setDrag(std::nullopt);
        setLeaving({});
    }
    // A check of the old game must not put its banner over the fresh one.
    invalidateDeadEndCheck();
    setRemaining(static_cast<double>(level().timeLimit));
    setElapsed(0);
    publishPhase(Phase::playing());
    setHint(std::nullopt);
    setBanner(std::nullopt);
    setArmed(std::nullopt);
    setUfoPick(std::nullopt);
    setResult(std::nullopt);
    setCombo(std::nullopt);
    m_plan.clear();
    m_clearStreak = 0;
    if (!m_rules->canMove(m_state))
        publishPhase(Phase::lost(LoseReason::stuck));
}

void GameSession::toggleBooster(Booster booster)
{
    if (!m_phase.isPlaying())
        return;
    if (m_armed == booster) {
        setArmed(std::nullopt);
        setUfoPick(std::nullopt);
        return;
    }
    if (m_services.progress.count(booster) < 1)
        return;
    setArmed(booster);
    setUfoPick(std::nullopt);
    setHint(std::nullopt);
    play(SoundEffect::tap);
}

bool GameSession::tapCell(int x, int y)
{
    if (!m_armed || !m_phase.isPlaying())
        return false;
    if (*m_armed == Booster::ufo)
        return tapUfo(x, y);
    return tapClearing(x, y);
}

bool GameSession::rejectTap()
{
    setShake(m_shake + 1);
    play(SoundEffect::bump);
    return true;
}

bool GameSession::tapUfo(int x, int y)
{
    if (!m_ufoPick) {
        const auto b = blockAt(x, y);
        if (!b || m_state.isFrozen(*b))
            return rejectTap();
        setUfoPick(*b);
        play(SoundEffect::pickup);
        return true;
    }
    const int p = *m_ufoPick;
    // The put-down is clamped so that the whole block stays on the board.
    const int tx = std::max(0, std::min(x, m_rules->width() - m_rules->blockWidth(p)));
    const int ty = std::max(0, std::min(y, m_rules->height() - m_rules->blockHeight(p)));
    GameState next = m_state;
    if (m_services.progress.count(Booster::ufo) < 1 || !m_rules->lift(next, p, tx, ty))
        return rejectTap();
    m_services.progress.use(Booster::ufo);
    m_history.push_back(m_state);
    {
        AnimationScope spring(*this, Animation::ufoPutDown);
        setState(next);
    }
    setUfoPick(std::nullopt);
    setArmed(std::nullopt);
    play(SoundEffect::booster);
    afterMove();
    return true;
}

GameState GameSession::clearWithBooster(Booster booster, int block) const
{
    GameState next = m_state;
    if (booster == Booster::hammer) {
        m_rules->removeBlock(next, block);
    } else {
        const std::int64_t colour = m_rules->color(block);
        for (int i = 0; i < m_rules->blockCount() && i < MAX_BLOCKS; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (m_rules->color(i) != colour || next.px[k] == LANE_LEFT)
                continue;
            if (next.px[k] == LANE_QUEUED)
                next.px[k] = LANE_LEFT; // still in its fountain: gone, thawing nothing
            else
                m_rules->removeBlock(next, i);
        }
    }
    m_rules->settleFresh(next);
    return next;
}

bool GameSession::tapClearing(int x, int y)
{
    const Booster booster = *m_armed;
    const auto b = blockAt(x, y);
    if (!b || (booster == Booster::rocket && m_state.isFrozen(*b)))
        return rejectTap();
    if (!m_services.progress.use(booster)) {
        setArmed(std::nullopt);
        return true;
    }
    m_history.push_back(m_state);
    const GameState next = clearWithBooster(booster, *b);
    std::vector<Leaving> items;
    for (int i = 0; i < m_rules->blockCount() && i < MAX_BLOCKS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (m_state.px[k] >= 0 && next.px[k] == LANE_LEFT)
            items.push_back({QUuid::createUuid(), i, static_cast<double>(m_state.px[k]),
                             static_cast<double>(m_state.py[k]), 0, 0,
                             booster == Booster::rocket ? GATE_ROCKET : GATE_HAMMER});
    }
    {
        AnimationScope ease(*this, Animation::boosterClear);
        setState(next);
        std::vector<Leaving> all = m_leaving;
        all.insert(all.end(), items.begin(), items.end());
        setLeaving(std::move(all));
    }
    scheduleLeavingCleanup(items);
    setArmed(std::nullopt);
    play(booster == Booster::rocket ? SoundEffect::rocket : SoundEffect::booster);
    afterMove();
    return true;
}
