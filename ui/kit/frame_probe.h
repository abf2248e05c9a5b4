// A measuring aid for the running game: while CORVANDELLE_FRAME_LOG names a file, every window repaint
// is timed and once a second one line goes to that file with the repaints, widget paints and painted
// pixels of that second, the frame times (median, 99th percentile, worst), the share of a core the process
// used and its resident memory; every frame's length goes to the same name with .frames added. Off, it costs
// nothing.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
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

    QFile m_file;
    QFile m_raw; // every frame: the second it ended and its length
    QElapsedTimer m_since;
    std::vector<double> m_frames; // milliseconds, this second
    int m_paints = 0;
    double m_paintedPixels = 0; // widget pixels painted this second
    bool m_inFrame = false;
    double m_cpuAtLast = 0;
    qint64 m_wallAtLast = 0;
};

} // namespace kit
