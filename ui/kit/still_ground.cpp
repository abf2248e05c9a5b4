// Taking, checking and painting the still ground.
#include "ui/kit/still_ground.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kit {

StillGround::StillGround(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
}

bool StillGround::opaque() const
{
    return m_widget && m_widget->testAttribute(Qt::WA_OpaquePaintEvent);
}

void StillGround::release()
{
    if (opaque())
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

StillGround::Key StillGround::currentKey() const
{
    return {m_widget->geometry(), m_widget->parentWidget()->size()};
}

// An enabled effect on the widget or above it may draw it blended with what is under it, which an opaque
// widget would leave unpainted; each such effect is watched so the widget is transparent before it draws.
bool StillGround::blendedAbove()
{
    bool blended = false;
    for (QWidget* w = m_widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QGraphicsEffect* effect = w->graphicsEffect();
        if (!effect)
            continue;
        blended = blended || effect->isEnabled();
        if (std::find(m_watched.begin(), m_watched.end(), effect) == m_watched.end()) {
            m_watched.emplace_back(effect);
            connect(effect, &QGraphicsEffect::enabledChanged, this, [this](bool on) {
                if (on)
                    release();
            });
        }
    }
    return blended;
}

// The picture holds only the parent's own painting; a sibling drawn under the widget would be missing.
bool StillGround::siblingBeneath() const
{
    const QRect place = m_widget->geometry();
    for (QObject* child : m_widget->parentWidget()->children()) {
        if (child == m_widget)
            return false;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && sibling->isVisible() && sibling->geometry().intersects(place))
            return true;
    }
    return false;
}

void StillGround::capture()
{
    m_key = currentKey();
    const qreal scale = m_widget->devicePixelRatioF();
    const QSize size = m_widget->size();
    m_ground = QImage(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                      QImage::Format_ARGB32_Premultiplied);
    m_ground.setDevicePixelRatio(scale);
    m_ground.fill(Qt::transparent);
    m_widget->parentWidget()->render(&m_ground, QPoint(), QRegion(m_key.geometry), {});
    m_groundOpaque = true;
    for (int y = 0; y < m_ground.height() && m_groundOpaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_ground.constScanLine(y));
        for (int x = 0; x < m_ground.width() && m_groundOpaque; ++x)
            m_groundOpaque = qAlpha(line[x]) == 255;
    }
}

void StillGround::beforeFrame()
{
    if (!m_widget || !m_widget->parentWidget() || !m_widget->isVisible())
        return;
    if (blendedAbove() || siblingBeneath()) {
        release();
        return;
    }
    if (m_ground.isNull() || !(m_key == currentKey()) ||
        m_ground.devicePixelRatio() != m_widget->devicePixelRatioF())
        capture();
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent, m_groundOpaque);
}

// The widget stays opaque only for the frame it asked for: a repaint that something else starts (a card
// fading, a screen changing under it) finds it transparent again.
void StillGround::paint(QPainter& painter)
{
    if (!opaque())
        return;
    if (!(m_key == currentKey()))
        capture();
    painter.drawImage(QPointF(0, 0), m_ground);
    release();
}

bool StillGround::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ParentChange:
        release();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit
