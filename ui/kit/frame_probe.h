// A measuring aid for the running game: while CORVANDELLE_FRAME_LOG names a file, every window repaint
// is timed and once a second one line goes to that file with the repaints that began in that second (whole
// seconds from the probe's start), the widget paints and painted pixels since the last line, the frame times
// (median, 99th percentile, worst), the share of a core the process used and its resident memory; every
// frame's length (and the processor time it took) goes to the same name with .frames added, and for each
// frame over half a display frame (8 ms) the widgets it painted, slowest first, to .slow. Off, it costs
// nothing.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <vector>

namespace kit {

class FrameProbe : public QObject {
  public:
    // Installs the probe on the application when the variable is set.
    static void installFromEnvironment();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    explicit FrameProbe(const QString& path);
    void report();
    void writeSecond(double cpuShare);
    bool timePaint(QObject* widget, QEvent* event);
    void writeSlowFrame(double ms);

    struct Paint {
        QString widget;
        double selfMs;
    };

    QFile m_file;
    QFile m_raw; // every frame: the second it ended, its length and its processor time
    QElapsedTimer m_since;
    struct Frame {
        qint64 startMs; // since the probe started
        double ms;
    };
    std::vector<Frame> m_frames; // not reported yet
    qint64 m_reportedMs = 0;     // the end of the last second reported
    int m_paints = 0;
    double m_paintedPixels = 0; // widget pixels painted this second
    QFile m_slow;               // frames over 8 ms: what painted in them
    std::vector<Paint> m_framePaints;
    std::vector<const QObject*> m_painting; // widgets whose paint runs, outermost first
    double m_nestedMs = 0;                  // time of paints inside the one being timed
    bool m_inFrame = false;
    double m_cpuAtLast = 0;
    qint64 m_wallAtLast = 0;
};

} // namespace kit
