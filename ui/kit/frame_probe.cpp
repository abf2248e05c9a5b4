// Timing of window repaints and the process's use of a core and of memory, logged once a second.
#include "ui/kit/frame_probe.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <unistd.h>

namespace kit {
namespace {

constexpr const char* VARIABLE = "CORVANDELLE_FRAME_LOG";
// Half a display frame: a frame longer than this leaves too little of the display frame for the rest.
constexpr double SLOW_FRAME_MS = 8;

double processCpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// This thread's processor time: a frame's own work, whatever else keeps the machine busy.
double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Resident set size in megabytes, from /proc.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::ptrdiff_t(q * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace

void FrameProbe::installFromEnvironment()
{
    const QString path = qEnvironmentVariable(VARIABLE);
    if (path.isEmpty())
        return;
    auto* probe = new FrameProbe(path);
    probe->setParent(qApp);
    qApp->installEventFilter(probe);
}

FrameProbe::FrameProbe(const QString& path)
    : m_file(path), m_raw(path + QStringLiteral(".frames")), m_slow(path + QStringLiteral(".slow"))
{
    m_slow.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    m_raw.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    m_file.write("seconds repaints paints p50_ms p99_ms worst_ms cpu_percent rss_mb painted_kpx\n");
    m_since.start();
    m_cpuAtLast = processCpuSeconds();
    startTimer(1000, Qt::PreciseTimer);
}

// A window's repaint is dispatched again from here so its whole length can be timed.
bool FrameProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (std::find(m_painting.begin(), m_painting.end(), watched) != m_painting.end())
            return false; // the paint being timed, on its way to the widget
        ++m_paints;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            m_paintedPixels += double(r.width()) * r.height();
        return m_inFrame && timePaint(watched, event);
    }
    if (event->type() != QEvent::UpdateRequest || m_inFrame || !watched->isWidgetType())
        return false;
    m_inFrame = true;
    m_framePaints.clear();
    m_nestedMs = 0;
    QElapsedTimer frame;
    frame.start();
    const qint64 start = m_since.elapsed();
    const double cpuBefore = threadCpuMilliseconds();
    QCoreApplication::sendEvent(watched, event);
    m_inFrame = false;
    // A request the repaint pacer held back painted nothing: it is no frame, and comes back as one later.
    if (m_framePaints.empty())
        return true;
    const double ms = double(frame.nsecsElapsed()) / 1e6;
    m_frames.push_back({start, ms});
    const double cpu = threadCpuMilliseconds() - cpuBefore;
    if (ms > SLOW_FRAME_MS)
        writeSlowFrame(ms);
    m_raw.write(QByteArray::number(double(m_since.elapsed()) / 1000, 'f', 3) + ' ' +
                QByteArray::number(ms, 'f', 3) + ' ' + QByteArray::number(cpu, 'f', 3) + '\n');
    return true;
}

// Times a widget's paint without the paints nested in it (the children a blur renders into its source).
bool FrameProbe::timePaint(QObject* widget, QEvent* event)
{
    m_painting.push_back(widget);
    const double outerNested = m_nestedMs;
    m_nestedMs = 0;
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendEvent(widget, event);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                         (widget->objectName().isEmpty() ? QString() : u'#' + widget->objectName());
    m_framePaints.push_back({name, ms - m_nestedMs});
    m_nestedMs = outerNested + ms;
    m_painting.pop_back();
    return true;
}

// One line: when the frame ended, its length, the time outside any paint, then each widget's own paint time.
void FrameProbe::writeSlowFrame(double ms)
{
    double painted = 0;
    for (const Paint& p : m_framePaints)
        painted += p.selfMs;
    std::sort(m_framePaints.begin(), m_framePaints.end(),
              [](const Paint& a, const Paint& b) { return a.selfMs > b.selfMs; });
    QString line = QStringLiteral("%1 %2 other %3")
                       .arg(double(m_since.elapsed()) / 1000, 0, 'f', 3)
                       .arg(ms, 0, 'f', 2)
                       .arg(ms - painted, 0, 'f', 2);
    m_framePaints.resize(std::min<std::size_t>(m_framePaints.size(), 8));
    for (const Paint& p : m_framePaints)
        line += QStringLiteral(" %1 %2").arg(p.widget).arg(p.selfMs, 0, 'f', 2);
    m_slow.write(line.toUtf8() + '\n');
}

void FrameProbe::timerEvent(QTimerEvent*)
{
    report();
}

// A line covers a whole second from the start, however late the timer comes: a late timer must not count
// more than a second's repaints as one second's.
void FrameProbe::report()
{
    const qint64 wall = m_since.elapsed();
    const double cpu = processCpuSeconds();
    const double share =
        wall > m_wallAtLast ? 100.0 * (cpu - m_cpuAtLast) / (double(wall - m_wallAtLast) / 1000) : 0;
    while (m_reportedMs + 1000 <= wall)
        writeSecond(share);
    m_file.flush();
    m_raw.flush();
    m_slow.flush();
    m_paints = 0;
    m_paintedPixels = 0;
    m_cpuAtLast = cpu;
    m_wallAtLast = wall;
}

void FrameProbe::writeSecond(double cpuShare)
{
    const qint64 end = m_reportedMs + 1000;
    std::vector<double> lengths;
    std::erase_if(m_frames, [&](const Frame& f) {
        const bool inSecond = f.startMs < end;
        if (inSecond)
            lengths.push_back(f.ms);
        return inSecond;
    });
    const double worst = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    m_file.write(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                     .arg(double(end) / 1000, 0, 'f', 1)
                     .arg(lengths.size())
                     .arg(m_paints)
                     .arg(percentile(lengths, 0.5), 0, 'f', 2)
                     .arg(percentile(lengths, 0.99), 0, 'f', 2)
                     .arg(worst, 0, 'f', 2)
                     .arg(cpuShare, 0, 'f', 1)
                     .arg(residentMegabytes(), 0, 'f', 1)
                     .arg(m_paintedPixels / 1000, 0, 'f', 0)
                     .toUtf8());
    m_reportedMs = end;
}

} // namespace kit
