// What the puzzle-screen tests share: the player's data, settings, sound and
// clock wired to in-memory fakes, a manual animation clock, small inline
// levels, and helpers that drive widgets with real mouse events.
#pragma once

#include "engine/level.h"
#include "layout_checks.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/language.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "support.h"
#include "tests/engine/level_fixtures.h"
#include "tests/session/solve_by_nodes.h"
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/game_view.h"

#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <memory>

namespace puzzle_test {

using fixtures::door;
using fixtures::levelFromPicture;

// One block next to its door: a single drag wins.
inline Level oneStep()
{
    Level level = levelFromPicture({"A..", "...", "..."}, {door(Side::right, 0, 1, {0})});
    level.par = 1;
    return level;
}

// A 5 × 5 level with walls, three blocks of different shapes and three doors,
// for pictures and play.
inline Level garden()
{
    Level level = levelFromPicture(
        {"AA...", "...#.", "..BB.", "#.B..", "....C"},
        {door(Side::right, 0, 1, {0}), door(Side::bottom, 1, 3, {1, 2}), door(Side::left, 3, 2, {2})});
    level.par = 3;
    level.chapter = 1;
    return level;
}

class PuzzleTest : public ::testing::Test {
  protected:
    PuzzleTest()
    {
        audio.allowAll();
        sound = std::make_unique<SoundEngine>(settings, clock, audio, std::vector<QString>{});
    }
    ~PuzzleTest() override
    {
        views.clear();
        sessions.clear();
        pool.waitForDone();
    }

    GameSession::Services sessionServices()
    {
        return GameSession::Services{settings, bot, progress, *sound, clock, pool, solveByNodes};
    }
    puzzle::GameView::Services viewServices() { return {settings, bot, progress, *sound, clock, helpHooks}; }

    GameSession& makeSession(const Level& level, std::int64_t number = 5, bool daily = false)
    {
        sessions.push_back(std::make_unique<GameSession>(level, number, daily, sessionServices()));
        return *sessions.back();
    }

    puzzle::GameView& makeView(GameSession& session, QSize size = {760, 900})
    {
        views.push_back(std::make_unique<puzzle::GameView>(
            session, [this] { ++closes; }, [this] { ++nexts; }, viewServices()));
        puzzle::GameView& view = *views.back();
        view.resize(size);
        view.show();
        settle();
        return view;
    }

    // Lets layouts and queued events run and animations reach their ends.
    void settle(double seconds = 2)
    {
        QCoreApplication::processEvents();
        animationClock.advance(seconds);
        QCoreApplication::processEvents();
    }

    // Lets background answers (hints) arrive.
    static bool waitFor(const std::function<bool()>& pred) { return QTest::qWaitFor(pred, 30000); }

    kit::ManualClock animationClock{1000};
    uitest::ClockScope animationClockScope{animationClock};
    MemoryKeyValueStore store;
    Progress progress{store};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler clock;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> sound;
    QThreadPool pool;
    // The help builders a game screen of this fixture is handed; none unless a test plugs them in.
    puzzle::HelpHooks helpHooks;
    // Set once the settings above are built and given back after the screens go: overlays appear at once
    // (the board's own motion still runs), in the young look and in English.
    uitest::ReduceMotionScope m_motion{true};
    uitest::LookScope m_look{Look::young};
    uitest::LanguageScope m_language{"en"};
    std::vector<std::unique_ptr<GameSession>> sessions;
    std::vector<std::unique_ptr<puzzle::GameView>> views;
    int closes = 0;
    int nexts = 0;
};

// The centre of a cell the block covers. The middle of its bounding box can be a corner between cells
// or an empty cell of an L, where the rounding of the board's size decides what a press hits.
inline QPointF onBlock(const puzzle::BoardView& board, int block)
{
    const GameSession& s = *board.session();
    const auto& cells = s.level().blocks[std::size_t(block)].cells;
    const Cell first = cells.empty() ? Cell{} : cells.front();
    return board.cellCentre(double(s.state().px[block] + first.x), double(s.state().py[block] + first.y));
}

using uitest::drag;

inline void saveWidget(QWidget* widget, const QString& name)
{
    uitest::saveScreen(widget->grab().toImage(), name);
}

// Saves a screen's picture and checks that it shows whole: nothing outside the window, no text cut or
// running into another. The captions drawn into the glossy faces' cached pictures are left to the
// faces' own tests.
inline void saveWhole(QWidget* widget, const QString& name)
{
    saveWidget(widget, name);
    const QStringList faults = uitest::layoutFaults(*widget, false);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":" << uitest::listed(faults);
}

} // namespace puzzle_test
