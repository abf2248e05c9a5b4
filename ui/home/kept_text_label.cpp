// The header text that keeps its picture.
#include "ui/home/kept_text_label.h"

#include <QPainter>
#include <cmath>

namespace home {

KeptTextLabel::KeptTextLabel(const QString& text, const kit::TextStyle& style, Qt::Alignment alignment,
                             QString sharedKey, QWidget* parent)
    : kit::TextLabel(text, style, parent), m_alignment(alignment), m_shared(std::move(sharedKey))
{
    setAlignment(alignment);
}

void KeptTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // As the kit's label lays its line out: inside the room its shadows take around it.
    qreal x = 0, y = 0;
    for (const kit::Shadow& s : style().shadows) {
        x = std::max(x, std::abs(s.offset.x()) + s.radius);
        y = std::max(y, std::abs(s.offset.y()) + s.radius);
    }
    const QRectF whole(rect());
    const QRectF box = whole.adjusted(std::ceil(2 * x) / 2, std::ceil(2 * y) / 2, -std::ceil(2 * x) / 2,
                                      -std::ceil(2 * y) / 2);
    m_face.paintAtRest(
        painter, whole, [&](QPainter& p) { kit::drawLine(p, box, text(), style(), m_alignment); }, m_shared);
}

} // namespace home
