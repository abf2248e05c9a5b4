// What the block-placing screen's tests share: the player's data, settings, bot switch, sound and
// clock on in-memory fakes and the virtual clock, a fixed day and seed, games built cell by cell, and
// helpers that point at the screen's parts by their geometry and drive them with real mouse events.
#pragma once

#include "engine/endless_game.h"
#include "layout_checks.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/language.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "support.h"
#include "tests/engine/endless_test_support.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_view.h"
#include "ui/kit/clock.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/motion.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace endless_test {

inline constexpr std::int64_t DAY = 120;
inline constexpr std::uint64_t SEED = 0x5EED5EEDULL;

inline EndlessPiece pieceOf(std::initializer_list<Cell> cells, int color)
{
    const std::vector<Cell> list(cells);
    return EndlessPiece::of(list, color);
}

// A classic run with a given board and tray, not over.
inline EndlessGame classic(const EndlessGrid& grid, std::array<std::optional<EndlessPiece>, 3> tray)
{
    EndlessGame game = EndlessGame::newGame(SEED);
    game.grid = grid;
    game.tray = tray;
    return game;
}

// A click at point `at` of a card layer, as mapFromCard gives it: it goes through the layer's pointer
// surface to whatever the player sees on top there.
inline void clickOnCard(blocks::EndlessOverlay& overlay, QPointF at)
{
    QWidget* surface = overlay.pointerSurface();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&overlay, at.toPoint()));
}

class EndlessViewTest : public ::testing::Test {
  protected:
    EndlessViewTest()
    {
        audio.allowAll();
        sound = std::make_unique<SoundEngine>(settings, clock, audio, std::vector<QString>{});
    }
    ~EndlessViewTest() override
    {
        view.reset();
        session.reset();
    }

    EndlessSession::Services services()
    {
        return {settings, bot, progress, *sound, clock, [] { return DAY; }, [] { return SEED; }};
    }

    // Opens a screen of a flavour; a game given is put in the flavour's slot first, so the screen resumes it.
    // A screen opened before goes first, with its session, so nothing it saves on leaving lands after.
    blocks::EndlessView& open(EndlessSession::Flavour flavour = {},
                              std::optional<EndlessGame> game = std::nullopt, QSize size = {760, 900})
    {
        view.reset();
        session.reset();
        if (game)
            progress.saveEndlessGame(*game);
        std::function<void()> next;
        if (flavour.level)
            next = [this] { ++nexts; };
        session = std::make_unique<EndlessSession>(
            flavour, services(), [this] { ++closes; }, next);
        view = std::make_unique<blocks::EndlessView>(*session, next,
                                                     blocks::EndlessView::Services{settings, bot, progress});
        view->resize(size);
        view->show();
        settle();
        return *view;
    }

    // Lets layouts and queued events run and animations reach their ends.
    void settle(double seconds = 2)
    {
        QCoreApplication::processEvents();
        animationClock.advance(seconds);
        QCoreApplication::processEvents();
        // New tray pieces show once drawn ahead.
        drawnAhead();
    }
    // Lets what the screen draws ahead (tray pieces, a card coming) be drawn: a few milliseconds of real
    // time, the animations' clock standing still.
    static void drawnAhead()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    }

    // Advances the session's timers.
    void wait(std::int64_t ms)
    {
        clock.advance(ms);
        settle(double(ms) / 1000);
    }

    // The screen point at the centre of board cell (x, y), and the pointer that lays a piece's top-left
    // cell there (the piece floats 0.6 cell above the pointer, centred on it).
    QPointF cellCentre(double x, double y) const
    {
        const QRectF grid = view->arrangement().grid;
        const double c = view->metrics().cell;
        return grid.topLeft() + QPointF((x + 0.5) * c, (y + 0.5) * c);
    }
    QPointF pointerFor(const EndlessPiece& piece, int x, int y) const
    {
        const QRectF grid = view->arrangement().grid;
        const double c = view->metrics().cell;
        return grid.topLeft() +
               QPointF((x + double(piece.width()) / 2) * c, (y + double(piece.height()) / 2 + 0.6) * c);
    }
    QPointF slotCentre(int slot) const { return view->arrangement().slots[std::size_t(slot)].center(); }

    // A real press, moves and release between two screen points. Presses go to whatever widget is under
    // the point, as for a player.
    void drag(QPointF from, QPointF to, int steps = 8)
    {
        QWidget* target = view->childAt(from.toPoint());
        ASSERT_NE(target, nullptr);
        const QPointF offset = QPointF(target->mapTo(view.get(), QPoint(0, 0)));
        uitest::drag(target, from - offset, to - offset, steps);
        QCoreApplication::processEvents();
    }

    // A click at a screen point, on whatever takes it there.
    void click(QPointF at)
    {
        QWidget* target = view->childAt(at.toPoint());
        ASSERT_NE(target, nullptr) << at.x() << "," << at.y();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view.get(), at.toPoint()));
        QCoreApplication::processEvents();
    }
    void clickWidget(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        click(QPointF(widget->mapTo(view.get(), widget->rect().center())));
    }

    void save(const QString& name)
    {
        uitest::saveScreen(view->grab().toImage(), QStringLiteral("endless_") + name);
    }
    // Saves the screen's picture and checks that it shows whole: nothing outside the window, no
    // text cut or running into another.
    void saveWhole(const QString& name)
    {
        save(name);
        const QStringList faults = uitest::layoutFaults(*view);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":" << uitest::listed(faults);
    }
    // The card standing on a layer of the screen's card layer.
    QWidget* card(blocks::EndlessOverlay::Layer layer) const { return view->overlay()->panel(layer); }

    kit::ManualClock animationClock{1000};
    uitest::ClockScope animationClockScope{animationClock};
    MemoryKeyValueStore store;
    Progress progress{store, [] { return DAY; }};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler clock;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> sound;
    // Set once the settings above are built and given back after the screen goes: cards appear and leave
    // at once, in the young look and in English, whatever a test changes on the way.
    uitest::ReduceMotionScope m_motion{true};
    uitest::LookScope m_look{Look::young};
    uitest::LanguageScope m_language{"en"};
    std::unique_ptr<EndlessSession> session;
    std::unique_ptr<blocks::EndlessView> view;
    int closes = 0;
    int nexts = 0;
};

} // namespace endless_test
