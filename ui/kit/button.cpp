// Pressed, disabled and focused states of the painted buttons.
#include "ui/kit/button.h"

#include "ui/kit/focus_ring.h"
#include "ui/kit/tab_navigation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace kit {

// Paints a subclass's face at the opacity and scale of the current state, and decides when the
// keyboard focus ring shows. Setters and event handlers only change state and ask for a repaint;
// paintEvent then works out the look afresh through faceOpacity and faceScale. Focus events keep
// m_ring, which counts only while the button also has focus.
Button::Button(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    kit::ensureTabNavigation();
}

void Button::setDisabledOpacity(qreal opacity)
{
    m_disabledOpacity = opacity;
    update();
}

void Button::setPressedScale(qreal scale)
{
    m_pressedScale = scale;
    update();
}

void Button::setContentOpacity(qreal opacity)
{
    m_contentOpacity = opacity;
    update();
}

qreal Button::faceOpacity() const
{
    // The two factors multiply: content at 0.5 on a disabled button at 0.4 is drawn at 0.2.
    return m_contentOpacity * (isEnabled() ? 1.0 : m_disabledOpacity);
}

qreal Button::faceScale() const
{
    return isDown() && isEnabled() ? m_pressedScale : 1.0;
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(faceOpacity());
    const QRectF r = QRectF(rect());
    const qreal s = faceScale();
    if (s != 1.0) {
        // Moving the origin to the centre and back makes the face shrink towards its middle, not
        // its top left corner.
        painter.translate(r.center());
        painter.scale(s, s);
        painter.translate(-r.center());
    }
    paintFace(painter, r);
    if (showsFocusRing()) {
        // Drops the press scale so the ring stays on the widget's edge; the painter's opacity is
        // not reset by this.
        painter.resetTransform();
        paintFocusRing(painter, r, focusRingRadius());
    }
}

qreal Button::focusRingRadius() const
{
    // Half the shorter side caps the radius: 120 by 20 gives 10, 120 by 60 gives 16.
    return std::min<qreal>(16, std::min(width(), height()) / 2.0);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Holding the key clicks once, as repeats fall through to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    // Arrows move between the segments of one choice; elsewhere they stay with the screen.
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                       event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && !autoExclusive()) {
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Button::focusInEvent(QFocusEvent* event)
{
    // A window coming back to the front keeps the ring as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_ring = ringShownFor(event->reason());
    update();
    QAbstractButton::focusInEvent(event);
}

void Button::focusOutEvent(QFocusEvent* event)
{
    // Keeping m_ring when the window loses activation is what lets focusInEvent restore it.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_ring = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace kit
