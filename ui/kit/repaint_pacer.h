// Keeps every window to one repaint per display frame. A window asks for its repaint once, however many of
// its widgets change, and asks again only after that repaint; the pacer holds a request that comes sooner
// than a frame after the window's last repaint (or, while something animates, in a frame that has already
// been painted) and hands it over at the end of the next frame of the shared ticker, or when the frame is
// over with nothing animating. Whatever changed meanwhile is painted in that one repaint, never more than
// a frame late.
#pragma once

#include "ui/kit/frame_time.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace kit {

class FrameTicker;

class RepaintPacer : public QObject {
  public:
    // Installed on the application. It decides once per request: a filter installed after it that hands
    // a request on again must not bring it back here as a second request of the same frame.
    static void install();

    explicit RepaintPacer(FrameTicker& ticker, QObject* parent = nullptr);
    ~RepaintPacer() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Window {
        QPointer<QWidget> widget;
        double paintedAt = -1;       // the ticker's time of its last repaint
        long long paintedFrame = -1; // the ticker's frame at that repaint
        bool held = false;
        std::vector<double> lastSecond; // the times of its last repaints, one display second's worth
        std::size_t oldest = 0;         // the earliest of them
    };

    Window& windowOf(QWidget* widget);
    bool due(const Window& window) const;
    void painted(Window& window);
    double secondAllows(const Window& window) const;
    double earliest(const Window& window) const; // when a held repaint may go while nothing animates
    void hold(Window& window);
    void deliver(Window& window);
    void releaseHeld();
    void onTimer();

    FrameTicker& m_ticker;
    std::vector<Window> m_windows;
    // The end of the frame, for a request held while nothing animates; on the ticker's time.
    std::unique_ptr<FrameTime::Alarm> m_timer;
    bool m_delivering = false;
};

} // namespace kit
