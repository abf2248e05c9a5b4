// The hammer and the rocket on the Endless board: arming from the booster bar, the board tap, and a use
// that buys one first when the stock is empty.
#include "session/endless_session.h"

#include "session/progress.h"
#include "session/sound_engine.h"

#include <algorithm>
#include <cmath>

void EndlessSession::toggleBooster(Booster booster)
{
    play(SoundEffect::tap);
    if (std::find(BOOSTERS.begin(), BOOSTERS.end(), booster) == BOOSTERS.end())
        return; // the third booster is not offered on this screen
    if (m_armed == booster) {
        setArmed(std::nullopt);
        return;
    }
    const Progress& progress = m_services.progress;
    if (progress.count(booster) >= 1 || progress.data().coins >= boosters::price(booster))
        setArmed(booster);
}

void EndlessSession::boardTapped(QPointF local, int size, double cell)
{
    if (!(cell > 0))
        return;
    // Floor, so a tap just left of or above the grid is outside rather than in column or row 0.
    const double x = std::floor(local.x() / cell);
    const double y = std::floor(local.y() / cell);
    if (x >= 0 && x < size && y >= 0 && y < size)
        useBooster(int(x), int(y));
}

void EndlessSession::useBooster(int x, int y)
{
    if (!m_armed || !onBoard(x, y))
        return;
    const std::int8_t colour = m_game.grid[std::size_t(cellIndex(x, y))];
    if (colour < 0)
        return;
    const Booster booster = *m_armed;
    Progress& progress = m_services.progress;
    if ((progress.count(booster) == 0 && !progress.buy(booster)) || !progress.use(booster)) {
        setArmed(std::nullopt);
        return;
    }
    const bool rocket = booster == Booster::rocket;
    Burst burst{nextId(), {}, rocket, {}};
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (rocket ? m_game.grid[std::size_t(i)] == colour : i == cellIndex(x, y))
            burst.cells.emplace(i, colour);
    }
    if (m_game.adv)
        markGems(burst, m_game.adv->gems);
    EndlessGame game = m_game;
    if (rocket)
        game.clearColor(x, y);
    else
        game.smash(x, y);
    setGame(std::move(game));
    play(rocket ? SoundEffect::rocket : SoundEffect::booster);
    showBurst(std::move(burst));
    setArmed(std::nullopt);
    saveUnlessBot();
    if (m_game.over)
        runEnded();
}
