// The Endless cards' panel.
#include "ui/blocks/endless_panel.h"

#include "session/look.h"
#include "ui/controls/card_button.h"
#include "ui/kit/gradient.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/text_observed.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace blocks {

QColor EndlessPanel::noteColor(qreal opacity)
{
    // Measured against the middle of the panel's gradient, where the notes sit.
    const QColor panel = theme::panelGradientColors()[1];
    const QColor seen = theme::color::mix(Qt::white, panel, opacity);
    return theme::contrastRatio(seen, panel) >= looks::minContrast(currentLook())
               ? kit::withAlpha(Qt::white, opacity)
               : QColor(Qt::white);
}

EndlessPanel::EndlessPanel(QWidget* parent) : theme::CardPanel(parent)
{
    const int m = OUTER + PADDING;
    column()->setContentsMargins(m, m, m, m);
    column()->setSpacing(SPACING);
    setMaximumWidth(WIDTH);
}

controls::CardButton* EndlessPanel::button(const QString& title, bool primary,
                                           std::function<void()> action) const
{
    auto* b = new controls::CardButton(title, primary);
    QObject::connect(b, &QAbstractButton::clicked, b, guarded(std::move(action)));
    return b;
}

std::function<void()> EndlessPanel::guarded(std::function<void()> action) const
{
    return [self = QPointer<const EndlessPanel>(this), action = std::move(action)] {
        if (self && action)
            action();
    };
}

// Enlarged with its window, the card is drawn on a scaled painter, where the theme's panel draws its body
// in full on every repaint: a screen sliding in under a standing card repaints it on every frame. The body
// is kept at the device's pixels and at the fraction of a pixel where it lies, and laid down on whole
// pixels.
void EndlessPanel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        if (layScaledBody(painter))
            return;
    }
    theme::CardPanel::paintEvent(event);
}

bool EndlessPanel::layScaledBody(QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    if (kit::textsObserved() || kit::FaceCache::fitsPixels(painter) || device.type() != QTransform::TxScale)
        return false;
    const QRectF box = device.mapRect(QRectF(rect()));
    const QPoint corner(int(std::floor(box.left())), int(std::floor(box.top())));
    const QImage& body = scaledBody(device);
    // Straight onto the device's pixels at the corner, whatever else the painter's device holds (a widget
    // rendered into a picture of its window is offset in it).
    const QTransform own = painter.worldTransform().inverted() * device;
    painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) * own.inverted());
    kit::paintShapeInBands(painter, QRectF(QPointF(), QSizeF(body.size())),
                           [&] { painter.drawImage(QPointF(), body); });
    return true;
}

const QImage& EndlessPanel::scaledBody(const QTransform& device)
{
    const QRectF box = device.mapRect(QRectF(rect()));
    const QPoint corner(int(std::floor(box.left())), int(std::floor(box.top())));
    const QString key = QStringLiteral("%1,%2|%3,%4|%5x%6|%7")
                            .arg(device.m11())
                            .arg(device.m22())
                            .arg(box.left() - corner.x())
                            .arg(box.top() - corner.y())
                            .arg(width())
                            .arg(height())
                            .arg(int(currentLook()));
    if (key == m_scaledBodyKey && !m_scaledBody.isNull())
        return m_scaledBody;
    m_scaledBody = QImage(box.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    m_scaledBody.fill(Qt::transparent);
    QPainter p(&m_scaledBody);
    p.setTransform(device * QTransform::fromTranslate(-corner.x(), -corner.y()));
    const qreal m = OUTER;
    theme::paintCardPanel(p, QRectF(rect()).adjusted(m, m, -m, -m));
    p.end();
    m_scaledBodyKey = key;
    ++m_scaledBodyDrawings;
    return m_scaledBody;
}

} // namespace blocks
