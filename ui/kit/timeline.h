// A timeline redraws a widget while it is running, on the frames of the process's one frame clock, so
// everything that moves in a window is drawn in the same repaint. The drawing code reads the frame's
// time from timeline.now(), which comes from an injectable clock, so a test can paint any moment without
// waiting.
#pragma once

#include "ui/kit/clock.h"
#include "ui/kit/tick_source.h"

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

namespace kit {

class Timeline : public QObject {
    Q_OBJECT

  public:
    // Redraws `target` at most every `minInterval` seconds (0 = every display
    // frame, about 60 per second) while not paused.
    explicit Timeline(QWidget* target, double minInterval = 0, Clock* clock = nullptr);
    ~Timeline() override;

    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    double now() const { return m_clock->now(); }
    void setClock(Clock* clock); // nullptr: the default clock
    Clock& clock() const { return *m_clock; }
    // Redraws on `source`'s ticks instead of the frame clock (tests run it on a virtual clock);
    // nullptr goes back to the frame clock.
    void setTickSource(TickSource* source);
    // The part of the target a tick redraws (the whole target while unset or empty).
    void setDirtyRegion(std::function<QRegion()> region) { m_region = std::move(region); }

  Q_SIGNALS:
    void tick(double now);

  private:
    void onTimeout();
    void start();
    void stop();

    QPointer<QWidget> m_target;
    Clock* m_clock;
    int m_intervalMs;
    std::function<QRegion()> m_region;
    TickSource* m_tickSource = nullptr;
    std::function<void()> m_stopTicks;
    bool m_paused = true;
};

} // namespace kit
