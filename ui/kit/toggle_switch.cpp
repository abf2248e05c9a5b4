// Painting of the on/off switch.
#include "ui/kit/toggle_switch.h"

#include "ui/kit/shapes.h"

#include <QPainter>

namespace {

const QColor TRACK_OFF(255, 255, 255, 60);
const QColor FOCUS_RING(255, 255, 255, 170);
const QColor KNOB_SHADOW(0, 0, 0, 60);

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.fillPath(kit::capsule(track), isChecked() ? m_tint : TRACK_OFF);
    if (hasFocus())
        kit::strokeInsideCapsule(p, track, kit::outlinePen(FOCUS_RING, 1.5));
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(KNOB_SHADOW);
    p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
