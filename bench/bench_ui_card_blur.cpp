// What a blurred screen under a card costs on a frame where the board under it moves: the column of a
// 760 × 900 window blurred again, as Qt blurs (a halved copy and two turned copies made for each blur)
// and as the kept blur does (the same pixels in buffers it keeps), with the game's policy for picture
// buffers. The time is this thread's processor time for one blur. At `--dpr=2` the column has the
// device's pixels: Qt blurs them all, the kept blur at the size of ratio 1.
//
// ResultCardFrames brings a card over a 760 × 900 screen shown on the offscreen window system and times
// every repaint of the window on the GUI thread (processor time) from the move that brings it until the
// card has come in and the screen under it has settled, as the display's frames drive them (after one card
// that fills the process's caches). The cards: a level won (0), the pause card (1), the Endless screen's
// game over when no piece has room left (2), and a level the bot wins (3), timed from its winning move on:
// the block it dragged to the door slides out through it while the card comes in, so the screen under the
// card changes on the frames of its fade. Its counters, means over the cards: the card's first frame, the
// worst frame, the median and the numbers of frames over 8 ms and over 33 ms (two display frames), and for
// the puzzle cards the column's pixels rendered for its blur (thousands, device-independent). Target:
// every frame under 8 ms, at device pixel ratio 1 and 2 (`--dpr=2`).
#include "bench/card_level.h"
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "bench/window_frames.h"
#include "engine/endless_game.h"
#include "session/endless_session.h"
#include "tests/engine/level_fixtures.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_view.h"
#include "ui/kit/exp_blur.h"
#include "ui/kit/still_blur_effect.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <optional>

Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);

namespace {

// The blur's reach for the game's radius of 3 with the quality passes, and the column it covers.
constexpr qreal REACH = 7.5;
const QSize COLUMN(778, 895);

QImage column()
{
    QImage source = screenImage(COLUMN);
    source.fill(Qt::transparent);
    QPainter p(&source);
    p.fillRect(QRect(QPoint(9, 9), COLUMN - QSize(18, 18)), QColor(40, 60, 120, 220));
    p.fillRect(QRect(60, 160, 640, 560), QColor(200, 140, 60));
    return source;
}

void BM_CardBlur(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    const QImage source = column();
    QImage out = screenImage(COLUMN + QSize(16, 16));
    kit::ExpBlur blur;
    for (auto _ : state) {
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.translate(8, 8);
        if (kept) {
            blur.draw(p, source, REACH, true);
        } else {
            QImage work = source;
            qt_blurImage(&p, work, REACH, true, false);
        }
        p.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

struct CardFrames {
    std::vector<double> frames; // from the winning move on
    std::size_t firstCard = 0;  // one past the index of the card's first frame; 0 when it never came
    double renderedKpx = 0;     // thousands of the column's pixels rendered for its blur under the card
};

double renderedKpx(const puzzle::GameView& view)
{
    const auto* blur = dynamic_cast<const kit::StillBlurEffect*>(view.column()->graphicsEffect());
    return blur ? double(blur->renderedPixels()) / 1000 : 0;
}

enum class CardKind { won, paused, noRoom, wonByBot };

// The level on a new game screen shown for half a second, the animations on the display's time.
struct PuzzleScreen {
    struct DisplayTime {
        DisplayTime() { kit::setDefaultClock(nullptr); }
    };
    PuzzleServices services{Look::young};
    DisplayTime displayTime; // before the screen, whose animations take the clock as they are made
    GameSession session{cardLevel(), 12, false, services.forSession()};
    puzzle::GameView view{session, [] {}, [] {}, services.forView()};

    PuzzleScreen()
    {
        view.resize(760, 900);
        view.show();
        bench::runFrames(services.scheduler, 0.5);
    }
};

// Wins or pauses the level on a new game screen and times the frames that follow.
CardFrames puzzleCardFrames(bool win)
{
    PuzzleScreen screen;
    bench::WindowFrames times(*screen.view.window());
    const auto wanted = win ? puzzle::GameView::Card::won : puzzle::GameView::Card::paused;
    times.marked = [&screen, wanted] { return screen.view.card() == wanted; };
    if (win)
        screen.session.commitMove(0, 5, 0, 0, 0);
    else
        screen.session.pause();
    bench::runFrames(screen.services.scheduler, 2.0);
    return {times.frames, times.firstMarked, renderedKpx(screen.view)};
}

// Has the bot play the level's one move on a new game screen, as a bot run ends each level, and times the
// frames from its winning move on.
CardFrames botWinFrames()
{
    PuzzleScreen screen;
    GameSession& session = screen.session;
    bench::WindowFrames times(*screen.view.window());
    times.marked = [&screen] { return screen.view.card() == puzzle::GameView::Card::won; };
    std::optional<std::size_t> winning;
    QObject::connect(&session, &GameSession::phaseChanged, &screen.view, [&] {
        if (!winning && session.phase() == GameSession::Phase::won())
            winning = times.frames.size();
    });
    session.startBot();
    for (int wait = 0; !winning && wait < 100; ++wait)
        bench::runFrames(screen.services.scheduler, 0.1);
    if (!winning)
        return {};
    bench::runFrames(screen.services.scheduler, 2.0);
    CardFrames card;
    card.frames.assign(times.frames.begin() + std::ptrdiff_t(*winning), times.frames.end());
    card.firstCard = times.firstMarked > *winning ? times.firstMarked - *winning : 0;
    card.renderedKpx = renderedKpx(screen.view);
    session.stopBot();
    return card;
}

// A classic run one piece from its end: every row and every column has two empty cells four apart, so
// once the dot fills one of them no line is whole and neither bar finds three free cells in a line.
EndlessGame lastPlacement()
{
    EndlessGame game = EndlessGame::newGame(7);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            game.grid[std::size_t(x + 8 * y)] = x == y || x == (y + 4) % 8 ? EMPTY_CELL : std::int8_t(y % 7);
    const std::vector<Cell> dot = {{0, 0}};
    const std::vector<Cell> bar = {{0, 0}, {1, 0}, {2, 0}};
    game.tray = {EndlessPiece::of(dot, 1), EndlessPiece::of(bar, 2), EndlessPiece::of(bar, 4)};
    game.score = 1240;
    return game;
}

struct EndlessScreen {
    MemoryKeyValueStore store;
    Progress progress{store, [] { return std::int64_t(200); }};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    SoundEngine sound{settings, scheduler, audio, {}};
    std::unique_ptr<EndlessSession> session;
    std::unique_ptr<blocks::EndlessView> view;

    EndlessScreen()
    {
        settings.setLook(Look::young);
        setCurrentLook(Look::young);
        progress.markTutorialSeen("help.endless");
        progress.saveEndlessGame(lastPlacement());
        EndlessSession::Services services{settings,
                                          bot,
                                          progress,
                                          sound,
                                          scheduler,
                                          [] { return std::int64_t(200); },
                                          [] { return std::uint64_t(99); }};
        session = std::make_unique<EndlessSession>(
            EndlessSession::Flavour{}, services, [] {}, [] {});
        view = std::make_unique<blocks::EndlessView>(
            *session, [] {}, blocks::EndlessView::Services{settings, bot, progress});
        view->resize(760, 900);
        view->show();
    }
    ~EndlessScreen()
    {
        view.reset();
        session.reset();
    }
};

// Places the run's last piece on a new Endless screen and times the frames that follow.
CardFrames noRoomCardFrames()
{
    kit::setDefaultClock(nullptr);
    EndlessScreen screen;
    bench::runFrames(screen.scheduler, 0.5);
    bench::WindowFrames times(*screen.view->window());
    times.marked = [&screen] {
        return screen.view->overlay()->panel(blocks::EndlessOverlay::Layer::end) != nullptr;
    };
    const QRectF grid = screen.session->boardFrame();
    const double cell = grid.width() / 8;
    // The dot on (0, 0): the pointer sits 0.6 cell below the piece's centre.
    screen.session->drop(0, grid.topLeft() + QPointF(0.5 * cell, (0.5 + 0.6) * cell), cell);
    bench::runFrames(screen.scheduler, 3.0);
    return {times.frames, times.firstMarked};
}

CardFrames cardFrames(CardKind kind)
{
    switch (kind) {
    case CardKind::noRoom:
        return noRoomCardFrames();
    case CardKind::wonByBot:
        return botWinFrames();
    default:
        return puzzleCardFrames(kind == CardKind::won);
    }
}

void BM_ResultCardFrames(benchmark::State& state)
{
    const auto kind = static_cast<CardKind>(state.range(0));
    cardFrames(kind); // the process's first card also builds the caches every later card finds
    bench::FrameStats stats;
    double rendered = 0;
    for (auto _ : state) {
        CardFrames card = cardFrames(kind);
        if (card.firstCard == 0) {
            state.SkipWithError("the result card did not come");
            break;
        }
        rendered += card.renderedKpx;
        stats.add(std::move(card.frames), card.firstCard - 1);
    }
    stats.report(state);
    state.counters["rendered_kpx"] =
        rendered / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

} // namespace

BENCHMARK(BM_CardBlur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ResultCardFrames)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
