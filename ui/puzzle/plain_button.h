// A plain button without a body: a symbol or a line of text in a colour, for
// the banner's close mark and the walkthrough's skip.
#pragma once

#include "ui/kit/button.h"
#include "ui/kit/text.h"

#include <string>

namespace puzzle {

class PlainButton : public kit::Button {
    Q_OBJECT

  public:
    // A symbol at `points` in `color`, with `padding` around it.
    PlainButton(std::string symbol, qreal points, const QColor& color, qreal padding, const QString& label,
                QWidget* parent = nullptr);
    // A line of text.
    PlainButton(const QString& text, const kit::TextStyle& style, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    std::string m_symbol;
    qreal m_points = 0;
    QColor m_color;
    qreal m_padding = 0;
    QString m_text;
    kit::TextStyle m_style;
};

} // namespace puzzle
