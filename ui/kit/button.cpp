// Pressed and disabled states of the painted buttons.
#include "ui/kit/button.h"

#include <QEvent>
#include <QPainter>

namespace kit {

Button::Button(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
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
        painter.translate(r.center());
        painter.scale(s, s);
        painter.translate(-r.center());
    }
    paintFace(painter, r);
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace kit
