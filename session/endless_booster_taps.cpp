// Arming from the booster bar, the board tap and paying for a use, which buys a booster first when
// the stock is empty.
#include "session/endless_booster_taps.h"

#include "session/endless_session.h"
#include "session/progress.h"
#include "session/sound_engine.h"

#include <algorithm>
#include <cmath>

EndlessBoosterTaps::EndlessBoosterTaps(EndlessSession& session, Progress& progress, SoundEngine& sound,
                                       std::function<void()> onArmed)
    : m_session(session), m_progress(progress), m_sound(sound), m_onArmed(std::move(onArmed))
{
}

void EndlessBoosterTaps::setArmed(std::optional<Booster> armed)
{
    m_armed = armed;
    m_onArmed();
}

void EndlessBoosterTaps::toggle(Booster booster)
{
    m_sound.play(SoundEffect::tap);
    if (std::find(OFFERED.begin(), OFFERED.end(), booster) == OFFERED.end())
        return;
    if (m_armed == booster) {
        setArmed(std::nullopt);
        return;
    }
    if (m_progress.count(booster) >= 1 || m_progress.data().coins >= boosters::price(booster))
        setArmed(booster);
}

void EndlessBoosterTaps::boardTapped(QPointF local, int size, double cell)
{
    if (!(cell > 0))
        return;
    // Floor, so a tap just left of or above the grid is outside rather than in column or row 0.
    const double x = std::floor(local.x() / cell);
    const double y = std::floor(local.y() / cell);
    if (x >= 0 && x < size && y >= 0 && y < size)
        use(int(x), int(y));
}

void EndlessBoosterTaps::use(int x, int y)
{
    if (!m_armed || !onBoard(x, y))
        return;
    if (m_session.game().grid[std::size_t(cellIndex(x, y))] < 0)
        return;
    const Booster booster = *m_armed;
    if ((m_progress.count(booster) == 0 && !m_progress.buy(booster)) || !m_progress.use(booster)) {
        setArmed(std::nullopt);
        return;
    }
    m_session.clearWithBooster(booster, x, y);
}
