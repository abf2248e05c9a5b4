// What the Endless session tests share: a session over the in-memory store, the virtual clock and the
// recording audio fake, a fixed day and seed source, a laid-out board (cell 50 at (100, 200)), and small
// boards and pieces written inline.
#pragma once

#include "engine/endless_game.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "session_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace es_test {

using Flavour = EndlessSession::Flavour;

constexpr double CELL = 50;
inline const QRectF BOARD(100, 200, 8 * CELL, 8 * CELL);

inline EndlessPiece piece(std::initializer_list<Cell> cells, std::int64_t color = 0)
{
    return EndlessPiece::of(std::vector<Cell>(cells), color);
}
inline EndlessPiece dot(std::int64_t color = 0)
{
    return piece({{0, 0}}, color);
}
inline EndlessPiece bar(int length, bool vertical, std::int64_t color = 0)
{
    std::vector<Cell> cells;
    for (int i = 0; i < length; ++i)
        cells.push_back(vertical ? Cell{0, i} : Cell{i, 0});
    return EndlessPiece::of(cells, color);
}

// A classic game on a board drawn as up to 8 rows: '.' empty, a digit the colour of a filled cell.
inline EndlessGame board(std::vector<std::string> rows, EndlessTray tray, std::uint64_t seed = 7)
{
    EndlessGame game = EndlessGame::newGame(seed);
    game.grid = emptyGrid();
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] != '.')
                game.grid[x + 8 * y] = std::int8_t(rows[y][x] - '0');
        }
    }
    game.tray = tray;
    return game;
}

// The pointer at which a piece, drawn 0.6 cell above it, has its anchor at board coordinates (fx, fy).
inline QPointF pointerAt(const EndlessPiece& p, double fx, double fy)
{
    return {BOARD.left() + (fx + double(p.width()) / 2) * CELL,
            BOARD.top() + (fy + double(p.height()) / 2) * CELL + EndlessSession::LIFT_CELLS * CELL};
}

class EndlessTest : public ::testing::Test {
  protected:
    EndlessTest()
    {
        session_test::app();
        setCurrentLook(Look::young);
        sound = session_test::loadedSoundEngine(settings, clock, audio, dir.path());
    }

    EndlessSession::Services services()
    {
        return {settings, bot, progress, *sound, clock, [this] { return today; }, [this] { return seed++; }};
    }

    // A session as the view sets it up: board and tray slots laid out.
    std::unique_ptr<EndlessSession> make(Flavour flavour = {})
    {
        std::function<void()> next;
        if (flavour.level)
            next = [this] { ++nexts; };
        auto s = std::make_unique<EndlessSession>(
            flavour, services(), [this] { ++closes; }, next);
        s->setBoardFrame(BOARD);
        for (int i = 0; i < 3; ++i)
            s->setSlotFrame(i, QRectF(100 + i * 140, 650, 130, 130));
        return s;
    }
    // The session of a classic screen resuming a given game.
    std::unique_ptr<EndlessSession> resume(const EndlessGame& game, Flavour flavour = {})
    {
        progress.saveEndlessGame(game);
        return make(flavour);
    }

    // Effect names played since the last clear ("sfx_drop", "sfx_chain2").
    QStringList sounds() const
    {
        QStringList names;
        for (const QString& file : audio.played())
            names << QFileInfo(file).completeBaseName();
        return names;
    }
    void clearSounds() { audio.clearEvents(); }
    void setCoins(std::int64_t coins)
    {
        progress.update([&](ProgressData& d) { d.coins = coins; });
    }
    void setStock(Booster b, std::int64_t n)
    {
        progress.update([&](ProgressData& d) { d.boosters[std::string(boosters::rawValue(b))] = n; });
    }

    std::int64_t today = 300;
    std::uint64_t seed = 1234567;
    QTemporaryDir dir;
    MemoryKeyValueStore store;
    Progress progress{store, [this] { return today; }};
    AppSettings settings{store, &progress, [] { return QStringList(); }};
    BotSettings bot{store};
    VirtualScheduler clock;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> sound;
    int closes = 0;
    int nexts = 0;
};

} // namespace es_test
