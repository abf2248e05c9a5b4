// A help demonstration widget that plays a loop in step with the wall clock:
// every copy shows the same moment, the redraws stop while the widget is
// hidden, and while motion is reduced it holds one still frame and redraws no
// more. On an opaque card its frames repaint only the demo itself (a still
// ground). Each demo only says how to paint a moment and how big it is.
#pragma once

#include "ui/kit/still_ground.h"
#include "ui/kit/timeline.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace help {

class LoopingDemo : public QWidget {
    Q_OBJECT

  public:
    // `loop` seconds per turn, `still` the moment shown while motion is reduced,
    // redrawn at most every `frameInterval` seconds.
    LoopingDemo(double loop, double still, double frameInterval, QWidget* parent = nullptr);

    // The moment on screen now: the still frame while motion is reduced, else
    // the timeline clock's time modulo the loop.
    double currentTime() const;
    // Paints the moment t as the widget shows it, from the painter's origin.
    virtual void paintAt(QPainter& painter, double t) const = 0;
    // The moment t on a transparent image of the widget's size.
    QImage renderAt(double t, qreal scale = 1) const;

    kit::Timeline& timeline() { return m_timeline; }
    const kit::StillGround& ground() const { return m_ground; }

    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void onTick();

    double m_loop;
    double m_still;
    bool m_paintedStill = false;
    kit::Timeline m_timeline;
    kit::StillGround m_ground{this};
};

} // namespace help
