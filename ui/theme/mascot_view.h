// The jelly friend that cheers the player on in the children look: its
// picture in a pose, gently bobbing — widening as it flattens, feet on the
// ground, hopping up to two points. In the other looks it shows nothing and
// takes no space, so screens can place it unconditionally.
#pragma once

#include "ui/kit/timeline.h"
#include "ui/theme/mascot_art.h"

#include <QWidget>

namespace theme {

// Where the bob stands at wall-clock time t (seconds since the 2001 reference):
// sin(2.2 t) while bobbing, 0 when still.
double mascotBob(double t, bool bob);

// The picture's rectangle for a bob value: fitted into the size × size square
// at `square`, scaled about its bottom centre by (1 + 0.02 d, 1 − 0.03 d) and
// lifted by 2 |d| points.
QRectF mascotFrame(QSizeF picture, const QRectF& square, double d);

class MascotView : public QWidget {
    Q_OBJECT

  public:
    MascotView(Bubble::Pose pose, qreal size, bool bob, QWidget* parent = nullptr);

    // Re-reads the look in force: visible only in the children look with a picture.
    void refreshLook();
    bool shown() const { return m_shown; }
    kit::Timeline& timeline() { return m_timeline; }

    // Draws the frame for time t into the square (used by paintEvent and tests).
    void paintAt(QPainter& painter, const QRectF& square, double t) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Bubble::Pose m_pose;
    qreal m_size;
    bool m_bob;
    bool m_shown = false;
    kit::Timeline m_timeline;
};

} // namespace theme
