// What a blurred screen under a card costs on a frame where the board under it moves: the column of a
// 760 × 900 window blurred again, as Qt blurs (a halved copy and two turned copies made for each blur)
// and as the kept blur does (the same pixels in buffers it keeps), with the game's policy for picture
// buffers. The time is this thread's processor time for one blur. At `--dpr=2` the column has the
// device's pixels: Qt blurs them all, the kept blur at the size of ratio 1.
//
// ResultCardFrames wins a level on a 760 × 900 game screen shown on the offscreen window system and
// times every repaint of the window on the GUI thread (processor time) from the winning move until the
// result card has come in and the board under it has settled, as the display's frames drive them (after
// one card that fills the process's caches). Its counters, means over the cards: the card's first frame,
// the worst frame, the median and the numbers of frames over 8 ms and over 33 ms (two display frames).
// Target: every frame under 8 ms, at device pixel ratio 1 and 2 (`--dpr=2`).
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "tests/engine/level_fixtures.h"
#include "ui/kit/exp_blur.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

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

double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times each repaint of one window, and marks the first that paints the card.
class FrameTimes : public QObject {
  public:
    explicit FrameTimes(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~FrameTimes() override { qApp->removeEventFilter(this); }
    std::vector<double> frames;
    std::size_t firstCard = 0; // index of the first frame once the card was up
    std::function<bool()> cardUp;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || watched != &m_window || m_inFrame)
            return false;
        if (firstCard == 0 && cardUp && cardUp())
            firstCard = frames.size() + 1;
        m_inFrame = true;
        const double before = threadMilliseconds();
        QCoreApplication::sendEvent(watched, event);
        frames.push_back(threadMilliseconds() - before);
        m_inFrame = false;
        return true;
    }

  private:
    QWidget& m_window;
    bool m_inFrame = false;
};

// A 6 × 6 level of one block beside its door.
Level cardLevel()
{
    Level level = fixtures::levelFromPicture({"A.....", "......", "......", "......", "......", "......"},
                                             {fixtures::door(Side::right, 0, 1, {0})});
    level.par = 1;
    return level;
}

// Runs the window's frames in real time for `seconds`, the session's scheduler following.
void runFor(PuzzleServices& services, double seconds)
{
    QElapsedTimer wall;
    wall.start();
    qint64 last = 0;
    while (wall.elapsed() < qint64(seconds * 1000)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        services.scheduler.advance(wall.elapsed() - last);
        last = wall.elapsed();
    }
}

struct CardFrames {
    std::vector<double> frames; // from the winning move on
    std::size_t firstCard = 0;  // one past the index of the card's first frame; 0 when it never came
};

// Wins the level on a new game screen and times the frames that follow.
CardFrames cardFrames()
{
    PuzzleServices services(Look::young);
    kit::setDefaultClock(nullptr); // the animations run on the display's time
    GameSession session(cardLevel(), 12, false, services.forSession());
    puzzle::GameView view(
        session, [] {}, [] {}, services.forView());
    view.resize(760, 900);
    view.show();
    runFor(services, 0.5);
    FrameTimes times(*view.window());
    times.cardUp = [&view] { return view.card() == puzzle::GameView::Card::won; };
    session.commitMove(0, 5, 0, 0, 0);
    runFor(services, 2.0);
    return {times.frames, times.firstCard};
}

void BM_ResultCardFrames(benchmark::State& state)
{
    cardFrames(); // the process's first card also builds the caches every later card finds
    std::vector<double> first, worst, median, over, overTwoFrames;
    for (auto _ : state) {
        CardFrames card = cardFrames();
        if (card.firstCard == 0) {
            state.SkipWithError("the result card did not come");
            break;
        }
        std::vector<double>& frames = card.frames;
        first.push_back(frames[card.firstCard - 1]);
        worst.push_back(*std::max_element(frames.begin(), frames.end()));
        over.push_back(double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 8; })));
        overTwoFrames.push_back(
            double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33; })));
        std::sort(frames.begin(), frames.end());
        median.push_back(frames[frames.size() / 2]);
    }
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0 : sum / double(v.size());
    };
    state.counters["first_ms"] = mean(first);
    state.counters["worst_ms"] = mean(worst);
    state.counters["median_ms"] = mean(median);
    state.counters["over8"] = mean(over);
    state.counters["over33"] = mean(overTwoFrames);
}

} // namespace

BENCHMARK(BM_CardBlur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ResultCardFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
