// Drawings made ahead of need, into the caches that keep them, so that the frame that first shows them only
// lays them down. One step runs an event-loop turn, with room between steps for the frames of what is on
// screen: two drawings ahead never share a turn, whichever widgets asked for them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace kit {

class DrawAhead : public QObject {
    Q_OBJECT

  public:
    // Room between two steps.
    static constexpr int GAP_MS = 4;
    // Between two steps while hurried: a turn of the event loop, and a moment for a worker to go on.
    static constexpr int HURRIED_GAP_MS = 1;

    // The queue of the application's GUI thread.
    static DrawAhead& shared();

    // Adds `step`, run in a later turn unless `owner` is gone by then. Steps run in the order added, except
    // that a step `soon` goes before every step that is not: it is for what shows within a frame or two.
    void add(QObject* owner, std::function<void()> step, bool soon = false);
    // Drops the steps of `owner` still waiting.
    void drop(const QObject* owner);
    // Whether a step `soon` is still waiting (of any owner).
    bool soonWaiting() const;
    int waiting() const { return int(m_steps.size()); }
    // Runs the next step now, ahead of its turn.
    void runNext();
    // While nothing on screen moves (a screen waits to come in till its drawing is done), the steps
    // need no room for frames between them.
    void setHurried(bool hurried);
    bool hurried() const { return m_hurried; }

  Q_SIGNALS:
    // No step `soon` waits any more: the last one has run or was dropped.
    void soonDone();

  private:
    DrawAhead();

    struct Step {
        QPointer<QObject> owner;
        std::function<void()> run;
        bool soon;
    };
    int gap() const { return m_hurried ? HURRIED_GAP_MS : GAP_MS; }

    std::deque<Step> m_steps;
    QTimer m_timer;
    bool m_hurried = false;
};

// Has `widget` drawn soon as the window will show it (a step `soon` of its own): its paint events, its
// children's with them, run once into a picture of one pixel at the window's pixel ratio, so the pictures
// they keep (faces, texts) are drawn and the frame that first shows the widget lays them down. Nothing is
// drawn while a check of the screen's texts looks on, which would see each text twice.
void drawWidgetSoon(QWidget* widget);

} // namespace kit
