// What a booster the player has paid for does to the Endless board: the cells it clears burst, the
// game is saved and a board left with no room ends the run.
#include "session/endless_session.h"

#include "session/sound_engine.h"

void EndlessSession::clearWithBooster(Booster booster, int x, int y)
{
    if (m_boosters.armed() != booster || !onBoard(x, y))
        return;
    const std::int8_t colour = m_game.grid[std::size_t(cellIndex(x, y))];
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
    m_boosters.disarm();
    saveUnlessBot();
    if (m_game.over)
        runEnded();
}

void EndlessSession::toggleBooster(Booster booster)
{
    m_boosters.toggle(booster);
}

void EndlessSession::boardTapped(QPointF local, int size, double cell)
{
    m_boosters.boardTapped(local, size, cell);
}

void EndlessSession::useBooster(int x, int y)
{
    m_boosters.use(x, y);
}
