// A timeline redraws a widget at a set rate while it is running, the stand-in
// for the platform's animation timeline. The drawing code reads the frame's
// time from timeline.now(), which comes from an injectable clock, so a test can
// paint any moment without waiting.
#pragma once

#include "session/scheduler.h"
#include "ui/kit/clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kit {

class Timeline : public QObject {
    Q_OBJECT

  public:
    // Redraws `target` at most every `minInterval` seconds (0 = every display
    // frame, about 60 per second) while not paused.
    explicit Timeline(QWidget* target, double minInterval = 0, Clock* clock = nullptr);

    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    double now() const { return m_clock->now(); }
    void setClock(Clock* clock); // nullptr: the default clock
    Clock& clock() const { return *m_clock; }
    // Redraws on `scheduler`'s ticks instead of the display timer (tests run it on a virtual clock);
    // nullptr goes back to the display timer.
    void setScheduler(Scheduler* scheduler);

  Q_SIGNALS:
    void tick(double now);

  private:
    void onTimeout();
    void start();
    void stop();

    QPointer<QWidget> m_target;
    Clock* m_clock;
    QTimer m_timer;
    Scheduler* m_scheduler = nullptr;
    TaskHandle m_task;
    bool m_paused = true;
};

} // namespace kit
