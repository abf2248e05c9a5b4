// The painted box that keeps its picture.
#include "ui/home/kept_painted_box.h"

#include <QPainter>

namespace home {

KeptPaintedBox::KeptPaintedBox(QSize size, FacePainter paint, QString sharedKey, QWidget* parent)
    : PaintedBox(size, std::move(paint), parent), m_shared(std::move(sharedKey))
{
}

// While a check of the screen's texts looks on, or on a moved or scaled painter, it is drawn straight.
void KeptPaintedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    m_face.paintAtRest(
        painter, box, [&](QPainter& p) { facePainter()(p, box); }, m_shared);
}

void KeptPaintedBox::drawFaceAhead(qreal deviceRatio)
{
    const QRectF box(rect());
    m_face.drawAtRestAhead(
        deviceRatio, 1, box, [&](QPainter& p) { facePainter()(p, box); }, m_shared);
}

} // namespace home
