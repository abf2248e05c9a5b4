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
    const QWidget* window = m_widget->window();
    return {QRect(m_widget->mapTo(window, QPoint()), m_widget->size()), window->size()};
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

namespace {

QImage blankLike(QSize size, qreal scale)
{
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

bool fullyOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// What `ancestor` paints under `place` (in its coordinates) before drawing `child`: its own painting and,
// whole, each child laid beneath `child`.
void paintBeneath(QImage& layer, QWidget* ancestor, const QWidget* child, const QRect& place)
{
    ancestor->render(&layer, QPoint(), QRegion(place),
                     ancestor->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    for (QObject* object : ancestor->children()) {
        if (object == child)
            return;
        auto* below = qobject_cast<QWidget*>(object);
        if (!below || !below->isVisible() || below->isWindow())
            continue;
        const QRect inBelow = place.translated(-below->pos()) & below->rect();
        if (!inBelow.isEmpty())
            below->render(&layer, inBelow.topLeft() + below->pos() - place.topLeft(), QRegion(inBelow),
                          QWidget::DrawChildren);
    }
}

} // namespace

// The parent's painting, over its own ground where it leaves pixels uncovered, up to the first ancestor
// under which nothing shows through.
void StillGround::capture()
{
    m_key = currentKey();
    const qreal scale = m_widget->devicePixelRatioF();
    m_ground = blankLike(m_widget->size(), scale);
    const QWidget* child = m_widget;
    for (QWidget* ancestor = m_widget->parentWidget(); ancestor;
         child = ancestor, ancestor = ancestor->isWindow() ? nullptr : ancestor->parentWidget()) {
        QImage layer = blankLike(m_widget->size(), scale);
        paintBeneath(layer, ancestor, child, QRect(m_widget->mapTo(ancestor, QPoint()), m_widget->size()));
        {
            QPainter over(&layer);
            over.drawImage(QPointF(0, 0), m_ground);
        }
        m_ground = std::move(layer);
        m_groundOpaque = fullyOpaque(m_ground);
        if (m_groundOpaque)
            return;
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
