// What the bot's move to the next level costs the frame it lands in: the next shipped level's game
// screen built, shown and rendered once at 760 × 900 (the shipped levels in turn, so every board size
// and chapter comes by as in a long bot run), straight away or after the won card of the level before
// has shown for the bot's wait, and the result card arriving over a won level (what the window
// repaints of it in half a second). The screen reports its mean and, as `worst_ms`, its slowest
// iteration, which is what a player sees as a stutter, and as `over_33ms` the iterations that miss two
// frames at 60 Hz, and as `page_faults` the pages a screen's first frame maps in on this thread (each a
// fault to the system, which on a dense screen can cost a frame more than the drawing); after a win,
// `card_turn_ms` is the processor time of the event-loop turn the card
// arrives in and `worst_wait_turn_ms` that of the longest turn after it while the card shows, where the next
// board is drawn ahead between the card's frames. The card reports the processor time of its half second.
// Run it at device pixel ratio 1 and again at 2 (`--dpr=2`), as a high-density screen shows the game: a
// new board's pictures there have four times the pixels. The screen built straight away is a level opened
// cold, with nothing drawn ahead: the game shows a new level's screen only once its drawing ahead is done
// (a level from home, or the next one asked for before the won card's drawing ahead), unless that drawing
// runs past the root view's hold; bench_ui_screen_change times those ways in.
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "engine/level_bank.h"
#include "engine/level_json.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

const std::vector<Level>& shippedLevels()
{
    static const std::vector<Level> levels = [] {
        std::ifstream in(std::string(CORVANDELLE_SOURCE_DIR) + "/resources/levels.json", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto pack = decodeLevelPack(bytes.str());
        return pack ? pack->levels : std::vector<Level>{};
    }();
    return levels;
}

// One level's session and screen, with the bot on as in a bot run (no banners or walkthrough).
struct Screen {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<puzzle::GameView> view;

    // `onScreen`: a real window on the platform, repainted through the window's own repaints.
    Screen(PuzzleServices& s, std::size_t index, bool onScreen = false)
    {
        s.bot.setOn(true);
        session = std::make_unique<GameSession>(shippedLevels()[index], std::int64_t(index) + 1, false,
                                                s.forSession());
        view = std::make_unique<puzzle::GameView>(
            *session, [] {}, [] {}, s.forView());
        view->setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
        view->resize(760, 900);
        view->show();
    }
    ~Screen()
    {
        view.reset();
        session.reset();
    }
};

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The pages this thread has mapped in so far, each a minor fault.
long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// This thread's processor time so far, which waiting for events does not add to.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time of the longest event-loop turns while the won card shows: the first one, where the
// card arrives, and the longest of the others, where its frames and the next board's drawing ahead run.
struct CardTurns {
    double first = 0;
    double later = 0;
};

// Shows the won card for the bot's shortest wait (1.2 s).
CardTurns showWonCard(Screen& screen)
{
    screen.session->setPhase(GameSession::Phase::won());
    CardTurns turns;
    bool first = true;
    QElapsedTimer card;
    card.start();
    while (card.elapsed() < 1200) {
        const double before = threadCpuMs();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        double& worst = first ? turns.first : turns.later;
        worst = std::max(worst, threadCpuMs() - before);
        first = false;
    }
    return turns;
}

// Builds and renders the shipped levels' screens in turn; `afterWin`: each level is first won and its
// card left up for the bot's shortest wait (1.2 s) outside the timing, as a bot run or a player's Next
// comes to the next level.
void nextLevelScreens(benchmark::State& state, bool afterWin)
{
    if (shippedLevels().empty())
        return state.SkipWithError("no level file");
    PuzzleServices services(static_cast<Look>(state.range(0)));
    QImage frame = screenImage(QSize(760, 900));
    std::unique_ptr<Screen> shown;
    std::size_t next = 0;
    double worst = 0;
    CardTurns worstTurns;
    int over = 0;
    long faults = 0;
    for (auto _ : state) {
        // After a win, the first screen, which no won level came before, counts in the mean alone.
        const bool counted = !afterWin || shown;
        if (afterWin && shown) {
            const CardTurns turns = showWonCard(*shown);
            worstTurns.first = std::max(worstTurns.first, turns.first);
            worstTurns.later = std::max(worstTurns.later, turns.later);
        }
        const long faultsBefore = threadPageFaults();
        QElapsedTimer timer;
        timer.start();
        auto screen = std::make_unique<Screen>(services, next);
        shown = std::move(screen);
        shown->view->render(&frame);
        const double ms = elapsedMs(timer);
        faults += counted ? threadPageFaults() - faultsBefore : 0;
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, counted ? ms : 0);
        over += counted && ms > 33 ? 1 : 0;
        next = (next + 1) % shippedLevels().size();
    }
    state.counters["worst_ms"] = worst;
    state.counters["over_33ms"] = over;
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    if (afterWin) {
        state.counters["card_turn_ms"] = worstTurns.first;
        state.counters["worst_wait_turn_ms"] = worstTurns.later;
    }
}

void BM_NextLevelScreen(benchmark::State& state)
{
    nextLevelScreens(state, false);
}

void BM_NextLevelAfterWin(benchmark::State& state)
{
    nextLevelScreens(state, true);
}

// The card over a won level as the window repaints it: the phase turns, the card is built, and the
// window shows it for half a second of frames, repainting only what changes, as on screen. The screen
// under it is built outside the timing; the time is this thread's processor time, which other work on a
// busy machine does not stretch.
void BM_WonCard(benchmark::State& state)
{
    if (shippedLevels().empty())
        return state.SkipWithError("no level file");
    PuzzleServices services(static_cast<Look>(state.range(0)));
    std::size_t next = 0;
    std::unique_ptr<Screen> screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.reset();
        screen = std::make_unique<Screen>(services, next, true);
        QCoreApplication::processEvents();
        next = (next + 7) % shippedLevels().size();
        state.ResumeTiming();
        screen->session->setPhase(GameSession::Phase::won());
        QElapsedTimer half;
        half.start();
        while (half.elapsed() < 500) {
            services.clock.set(1000 + double(half.elapsed()) / 1000);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
}

} // namespace

BENCHMARK(BM_NextLevelScreen)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_NextLevelAfterWin)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_WonCard)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
