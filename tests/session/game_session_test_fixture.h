// What the game-session tests share: a session wired to the in-memory store, the virtual clock, the
// recording audio fake and a private thread pool, small inline levels, and helpers that play moves
// and let background answers arrive without ever measuring wall-clock time.
#pragma once

#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "session_test_support.h"
#include "solve_by_nodes.h"
#include "tests/engine/level_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline void PrintTo(const GameSession::Phase& phase, std::ostream* out)
{
    static const char* const kinds[] = {"lost", "playing", "paused", "won"};
    static const char* const reasons[] = {"time", "fuse", "stuck", "moves"};
    *out << kinds[int(phase.kind)];
    if (phase.isLost())
        *out << '(' << reasons[int(phase.reason)] << ')';
}

namespace gs_test {

using Phase = GameSession::Phase;
using LoseReason = GameSession::LoseReason;
using fixtures::door;
using fixtures::levelFromPicture;

class SessionTest : public ::testing::Test {
  protected:
    SessionTest()
    {
        session_test::app();
        setCurrentLook(Look::young);
        sound = session_test::loadedSoundEngine(settings, clock, audio, dir.path());
    }

    GameSession::Services services()
    {
        return GameSession::Services{settings, bot, progress, *sound, clock, pool, solve};
    }

    std::unique_ptr<GameSession> make(const Level& level, std::int64_t number = 1, bool daily = false)
    {
        return std::make_unique<GameSession>(level, number, daily, services());
    }

    // Effect names played since the last clear, without the file type ("sfx_drop", "sfx_chain2").
    QStringList sounds() const
    {
        QStringList names;
        for (const QString& file : audio.played())
            names << QFileInfo(file).completeBaseName();
        return names;
    }
    void clearSounds() { audio.clearEvents(); }

    // Lets queued answers from the pool reach the main thread until pred holds.
    static bool waitFor(const std::function<bool()>& pred) { return session_test::waitUntil(pred); }

    // Runs the virtual clock in 16 ms steps until pred holds or maxMs have passed; whenever the session
    // waits for a search, the real answer is awaited first, so the virtual clock never races it.
    bool runUntil(GameSession& s, const std::function<bool()>& pred, std::int64_t maxMs)
    {
        for (std::int64_t t = 0; t <= maxMs; t += 16) {
            QCoreApplication::processEvents();
            if (pred())
                return true;
            if (s.thinking() && !waitFor([&] { return !s.thinking(); }))
                return false;
            clock.advance(16);
        }
        return pred();
    }

    // A move made as the board makes it: begin, follow the pointer to the target, release.
    static void dragTo(GameSession& s, int block, double x, double y)
    {
        s.beginDrag(block, false);
        s.dragMoved(x, y);
        s.drop(0, 0, true);
    }

    QTemporaryDir dir;
    MemoryKeyValueStore store;
    Progress progress{store};
    AppSettings settings{store, &progress, [] { return QStringList(); }};
    BotSettings bot{store};
    VirtualScheduler clock;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> sound;
    QThreadPool pool;
    SolveFunction solve = solveByNodes;
};

// A row with one block at its left end and a door at its right end: `width - 1` cells to travel.
inline Level corridor(int width, std::int64_t par = 1)
{
    std::string row(static_cast<std::size_t>(width), '.');
    row[0] = 'A';
    Level level = levelFromPicture({row}, {door(Side::right, 0, 1, {0})});
    level.par = par;
    return level;
}

// Two rows, block A top left, a door for A on the right of the top row. A can wander the board as
// long as it likes before leaving: the level for move counts, stars and limits.
inline Level openField(std::int64_t par)
{
    Level level = levelFromPicture({"A...", "...."}, {door(Side::right, 0, 1, {0})});
    level.par = par;
    return level;
}

// Moves A of openField back and forth between (0, 1) and (1, 1) n times without leaving.
inline void wander(GameSession& s, int n)
{
    for (int k = 0; k < n; ++k)
        s.commitMove(0, k % 2, 1, k % 2, 1);
}

} // namespace gs_test
