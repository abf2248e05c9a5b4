// What the frame benchmarks share: every repaint of one window timed on the GUI thread (this thread's
// processor time, which other work on a busy machine does not stretch), the window's frames run in real
// time with a scheduler following, and the counters each reports of its frames.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

inline double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time of each repaint of one window; with `marked` set, also which frame came first once
// it held (one past its index, 0 while none has).
class WindowFrames : public QObject {
  public:
    explicit WindowFrames(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~WindowFrames() override { qApp->removeEventFilter(this); }
    std::vector<double> frames;
    std::function<bool()> marked;
    std::size_t firstMarked = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || watched != &m_window || m_inFrame)
            return false;
        if (firstMarked == 0 && marked && marked())
            firstMarked = frames.size() + 1;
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

// Runs the window's frames in real time for `seconds`, the scheduler following.
template <class Scheduler> void runFrames(Scheduler& scheduler, double seconds)
{
    QElapsedTimer wall;
    wall.start();
    qint64 last = 0;
    while (wall.elapsed() < qint64(seconds * 1000)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        scheduler.advance(wall.elapsed() - last);
        last = wall.elapsed();
    }
}

// Means over the iterations of a run of frames each: its first frame (or the one given), its worst, its
// median and its numbers of frames over 8 ms and over 33 ms (two display frames).
struct FrameStats {
    std::vector<double> first, worst, median, over, overTwoFrames;

    void add(std::vector<double> frames, std::size_t firstIndex = 0)
    {
        if (frames.empty())
            return;
        first.push_back(frames[std::min(firstIndex, frames.size() - 1)]);
        worst.push_back(*std::max_element(frames.begin(), frames.end()));
        over.push_back(double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 8; })));
        overTwoFrames.push_back(
            double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33; })));
        std::sort(frames.begin(), frames.end());
        median.push_back(frames[frames.size() / 2]);
    }
    void report(benchmark::State& state) const
    {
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
};

} // namespace bench
