// The header text that keeps its picture.
#include "ui/home/kept_text_label.h"

#include <QPainter>

namespace home {

KeptTextLabel::KeptTextLabel(const QString& text, const kit::TextStyle& style, Qt::Alignment alignment,
                             QString sharedKey, QWidget* parent)
    : kit::TextLabel(text, style, parent), m_shared(std::move(sharedKey))
{
    // The base constructor takes no alignment, so it is stored here for paintEvent to read back.
    setAlignment(alignment);
}

void KeptTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = textBox();
    // Text, style and alignment are read only when the callback draws, while the key stays as
    // constructed: labels differing in any of them need different keys.
    m_face.paintAtRest(
        painter, QRectF(rect()), [&](QPainter& p) { kit::drawLine(p, box, text(), style(), alignment()); },
        m_shared);
}

} // namespace home
