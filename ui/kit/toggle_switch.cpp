// Painting of the on/off switch.
#include "ui/kit/toggle_switch.h"

#include "ui/kit/shapes.h"

#include <QPainter>

namespace {

// Draws a switch as a capsule track with a round knob over its shadow, placed left or right by the
// checked state that the button base keeps.
const QColor TRACK_OFF(255, 255, 255, 60);
const QColor KNOB_SHADOW(0, 0, 0, 60);

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : kit::Button(parent)
{
    setCheckable(true);
    setPressedScale(1.0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

void ToggleSwitch::paintFace(QPainter& p, const QRectF& rect)
{
    const QRectF track = rect.adjusted(1, 1, -1, -1);
    p.fillPath(kit::capsule(track), isChecked() ? m_tint : TRACK_OFF);
    // In a 50 × 30 face the track is 48 × 28 and the knob 24 wide, with its left edge at 3 when
    // off and 23 when on.
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(KNOB_SHADOW);
    p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
