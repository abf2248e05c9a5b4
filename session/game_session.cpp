// The session's set-up and release, its publishing setters, the animation curves, the level clock,
// pausing, stopping, the move limit and losing, and the operations it hands on to the hint search
// and the bot.
#include "session/game_session.h"

#include "engine/level_score.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/progress.h"
#include "session/publish.h"
#include "session/sound_engine.h"

#include <QThreadPool>

#include <algorithm>

GameSession::AnimationCurve GameSession::curveOf(Animation animation)
{
    using K = AnimationCurve::Kind;
    switch (animation) {
    case Animation::none:
        return {K::none, 0, 1};
    case Animation::move:
        return {K::spring, 0.22, 0.9};
    case Animation::dropBack:
        return {K::easeOut, 0.14, 1};
    case Animation::undo:
        return {K::easeOut, 0.2, 1};
    case Animation::restart:
        return {K::easeOut, 0.25, 1};
    case Animation::ufoPutDown:
        return {K::spring, 0.3, 0.8};
    case Animation::boosterClear:
        return {K::easeOut, 0.25, 1};
    case Animation::botStop:
        return {K::easeOut, 0.15, 1};
    }
    return {};
}

GameSession::GameSession(Level level, std::int64_t number, bool isDaily, Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_rules(std::make_shared<const Rules>(std::move(level))), m_initial(m_rules->initialState(true)),
      m_isDaily(isDaily), m_number(number), m_state(m_initial),
      m_remaining(static_cast<double>(m_rules->level().timeLimit)),
      m_combo(m_services.scheduler, *this, announcer(*this, &GameSession::comboChanged)), m_physics(*m_rules),
      m_searches(*this, m_services.pool, m_services.solve, m_rules,
                 [this](bool thinking) { setThinking(thinking); }),
      m_boosters(m_services.progress),
      m_bot(*this, m_searches, m_services.scheduler, m_services.bot, m_initial)
{
    // A level that cannot move from the start is lost at once, silently.
    if (!m_rules->canMove(m_state))
        m_phase = Phase::lost(LoseReason::stuck);
}

GameSession::~GameSession()
{
    // Scheduled calls die with their owner; the searches are told that nobody waits for them.
    if (m_clock)
        m_clock->cancel();
    m_bot.cancel();
    m_searches.stopAll();
}

// ---- publishing ----

void GameSession::play(SoundEffect effect)
{
    m_services.sound.play(effect);
}

void GameSession::setState(const GameState& state)
{
    m_state = state;
    // A hint search for another position can no longer matter.
    m_searches.positionChanged(m_state);
    Q_EMIT stateChanged(m_animation);
    Q_EMIT changed();
}

void GameSession::publishPhase(Phase phase)
{
    publish(*this, m_phase, phase, &GameSession::phaseChanged);
}

void GameSession::setPhase(Phase phase)
{
    publishPhase(phase);
}

void GameSession::setRemaining(double value)
{
    publish(*this, m_remaining, value, &GameSession::remainingChanged);
}

void GameSession::setElapsed(double value)
{
    publish(*this, m_elapsed, value, &GameSession::elapsedChanged);
}

void GameSession::setHint(std::optional<PlanStep> value)
{
    publish(*this, m_hint, std::move(value), &GameSession::hintChanged);
}

void GameSession::setResult(std::optional<Result> value)
{
    publish(*this, m_result, std::move(value), &GameSession::resultChanged);
}

void GameSession::setArmed(std::optional<Booster> value)
{
    publish(*this, m_armed, std::move(value), &GameSession::armedChanged);
}

void GameSession::setUfoPick(std::optional<int> value)
{
    publish(*this, m_ufoPick, std::move(value), &GameSession::ufoPickChanged);
}

void GameSession::setBanner(std::optional<QString> value)
{
    publish(*this, m_banner, std::move(value), &GameSession::bannerChanged);
}

void GameSession::setAssisted(bool value)
{
    publish(*this, m_assisted, value, &GameSession::assistedChanged);
}

void GameSession::setBotPlaying(bool value)
{
    publish(*this, m_botPlaying, value, &GameSession::botPlayingChanged);
}

void GameSession::setThinking(bool value)
{
    publish(*this, m_thinking, value, &GameSession::thinkingChanged);
}

void GameSession::setShake(int value)
{
    publish(*this, m_shake, value, &GameSession::shakeChanged);
}

void GameSession::setBigClear(int value)
{
    publish(*this, m_bigClear, value, &GameSession::bigClearChanged);
}

void GameSession::setDrag(std::optional<DragState> drag)
{
    m_drag = std::move(drag);
    Q_EMIT dragChanged(m_animation);
    Q_EMIT changed();
}

void GameSession::setLeaving(std::vector<Leaving> leaving)
{
    m_leaving = std::move(leaving);
    Q_EMIT leavingChanged(m_animation);
    Q_EMIT changed();
}

// ---- move limit, undo test ----

std::optional<int> GameSession::moveLimit() const
{
    if (m_services.settings.relax() || m_assisted)
        return std::nullopt;
    return puzzleMoveLimit(level().par, m_services.settings.skill());
}

bool GameSession::canUndo() const
{
    if (m_history.empty())
        return false;
    if (m_phase.isPlaying())
        return true;
    return m_phase.isLost() && m_phase.reason != LoseReason::time;
}

// ---- clock ----

void GameSession::startClock()
{
    if (m_clock)
        return;
    // The scheduler drops a cancelled or ownerless task before its next call, so a stopped clock
    // never ticks again.
    m_clock = m_services.scheduler.repeat(this, CLOCK_MS, [this] { tick(CLOCK_MS / 1000.0); });
    if (m_services.bot.isOn())
        startBot();
}

void GameSession::tick(double dt)
{
    if (!m_phase.isPlaying() || m_clockHeld)
        return;
    setElapsed(m_elapsed + dt);
    if (m_services.settings.relax() || m_botPlaying || m_assisted)
        return;
    setRemaining(std::max(0.0, m_remaining - dt));
    if (m_remaining <= 0)
        lose(LoseReason::time);
}

// ---- phases ----

void GameSession::lose(LoseReason reason)
{
    if (!m_phase.isPlaying())
        return;
    publishPhase(Phase::lost(reason));
    setDrag(std::nullopt);
    play(SoundEffect::lose);
}

void GameSession::pause()
{
    if (!m_phase.isPlaying())
        return;
    publishPhase(Phase::paused());
    setDrag(std::nullopt);
}

void GameSession::stop()
{
    if (m_clock) {
        m_clock->cancel();
        m_clock.reset();
    }
    m_bot.cancel();
    setBotPlaying(false);
    // A bot drag left behind would block every later drag, the bot's and the player's alike.
    releaseBotDrag();
}

// ---- the hint and the bot ----

void GameSession::requestHint()
{
    if (!m_phase.isPlaying() || m_thinking)
        return;
    m_searches.findHint(m_state, [this, asked = m_state](std::optional<PlanStep> step) {
        applyHint(asked, std::move(step));
    });
    setArmed(std::nullopt);
}

void GameSession::applyHint(const GameState& asked, std::optional<PlanStep> step)
{
    // A hint for a position that is no longer on the board would point at the wrong blocks.
    if (!(asked == m_state))
        return;
    const bool found = step.has_value();
    setHint(std::move(step));
    if (found)
        play(SoundEffect::hint);
}

void GameSession::startBot()
{
    if (m_bot.running())
        return;
    setBotPlaying(true);
    setAssisted(true);
    m_services.bot.setOn(true);
    m_bot.start();
}

void GameSession::stopBot()
{
    m_bot.cancel();
    setBotPlaying(false);
    m_services.bot.setOn(false);
    releaseBotDrag(Animation::botStop);
    m_bot.forgetPlan();
}
