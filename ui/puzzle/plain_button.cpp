// Plain symbol and text buttons.
#include "ui/puzzle/plain_button.h"

#include "ui/kit/symbols.h"

#include <QPainter>
#include <cmath>

namespace puzzle {

// Draws either a symbol or one line of text, and an empty m_text is what selects the symbol in
// both sizeHint and paintFace. Each constructor fills only the fields its own kind needs.
PlainButton::PlainButton(std::string symbol, qreal points, const QColor& color, qreal padding,
                         const QString& label, QWidget* parent)
    : kit::Button(parent), m_symbol(std::move(symbol)), m_points(points), m_color(color), m_padding(padding)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The padding is fixed at 6 here, and m_points stays 0 because text takes its size from the style.
PlainButton::PlainButton(const QString& text, const kit::TextStyle& style, QWidget* parent)
    : kit::Button(parent), m_padding(6), m_text(text), m_style(style)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PlainButton::sizeHint() const
{
    // The symbol counts as a square: 18 points with padding 5 give 28 by 28.
    const QSizeF content = m_text.isEmpty() ? QSizeF(m_points, m_points) : kit::lineSize(m_text, m_style);
    return {int(std::ceil(content.width() + 2 * m_padding)),
            int(std::ceil(content.height() + 2 * m_padding))};
}

void PlainButton::paintFace(QPainter& p, const QRectF& rect)
{
    if (m_text.isEmpty())
        kit::drawSymbol(p, m_symbol, rect.center(), m_points, m_color);
    else
        kit::drawLine(p, rect, m_text, m_style);
}

} // namespace puzzle
