// Layout sizes and painting of the kit's text widget.
#include "ui/kit/text_label.h"

#include <QPainter>
#include <cmath>

namespace kit {

// Measures one text with its style and paints it inside the widget, less the room its shadows
// need. The setters store a value and then ask for a new layout, a repaint or both. The size
// methods measure the text and style that paintEvent draws, and m_maxLines decides for both
// between one shrinking line (1) and wrapping.
TextLabel::TextLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TextLabel::TextLabel(const QString& text, const TextStyle& style, QWidget* parent) : TextLabel(parent)
{
    m_style = style;
    setText(text);
}

void TextLabel::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void TextLabel::setStyle(const TextStyle& style)
{
    m_style = style;
    updateGeometry();
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextLabel::setMaxLines(int lines)
{
    m_maxLines = lines;
    QSizePolicy policy = sizePolicy();
    // Must agree with hasHeightForWidth(): a single line has one height, while wrapped text grows
    // taller as it gets narrower.
    policy.setHeightForWidth(lines != 1);
    // A fixed policy would cap the height at the one-line size hint.
    policy.setVerticalPolicy(lines == 1 ? QSizePolicy::Fixed : QSizePolicy::Minimum);
    setSizePolicy(policy);
    updateGeometry();
}

// Takes the farthest reach of the shadows on each axis and doubles it, so both sides get equal
// room and the text stays centred. One shadow of radius 2 offset by (0, 3) reaches 2 and 5, which
// gives 4 × 10.
QSize TextLabel::shadowRoom() const
{
    qreal x = 0, y = 0;
    for (const Shadow& s : m_style.shadows) {
        x = std::max(x, std::abs(s.offset.x()) + s.radius);
        y = std::max(y, std::abs(s.offset.y()) + s.radius);
    }
    return QSize(int(std::ceil(2 * x)), int(std::ceil(2 * y)));
}

QRectF TextLabel::textBox() const
{
    const QSize room = shadowRoom();
    return QRectF(rect()).adjusted(room.width() / 2.0, room.height() / 2.0, -room.width() / 2.0,
                                   -room.height() / 2.0);
}

QSize TextLabel::sizeHint() const
{
    const QSizeF line = lineSize(m_text, m_style);
    QSize s(int(std::ceil(line.width())), int(std::ceil(line.height())));
    if (m_maxLines != 1)
        s.setHeight(heightForWidth(s.width()));
    return s + shadowRoom();
}

QSize TextLabel::minimumSizeHint() const
{
    QSize s = sizeHint();
    // One line may shrink to minScale: a 100-point line at 0.6 with 4 of shadow room needs 64.
    // Wrapped text asks for 40 at most.
    if (m_maxLines == 1)
        s.setWidth(int(std::ceil(lineSize(m_text, m_style).width() * m_style.minScale)) +
                   shadowRoom().width());
    else
        s.setWidth(std::min(s.width(), 40));
    return s;
}

int TextLabel::heightForWidth(int width) const
{
    if (m_maxLines == 1)
        return sizeHint().height();
    return int(wrappedHeight(m_text, m_style, width - shadowRoom().width(), m_maxLines)) +
           shadowRoom().height();
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = textBox();
    if (m_maxLines == 1)
        drawLine(painter, box, m_text, m_style, m_alignment);
    else
        drawWrapped(painter, box, m_text, m_style, m_alignment, m_maxLines);
}

} // namespace kit
