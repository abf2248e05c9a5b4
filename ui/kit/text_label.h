// A text widget for layouts that draws through the kit's text: one line that
// shrinks to fit (down to the style's minimum scale) or several wrapped lines,
// with gradient fills, equal-width digits and shadows.
#pragma once

#include "ui/kit/text.h"

#include <QWidget>

namespace kit {

class TextLabel : public QWidget {
    Q_OBJECT

  public:
    explicit TextLabel(QWidget* parent = nullptr);
    TextLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return m_style; }
    void setAlignment(Qt::Alignment alignment);
    // 1: a single line that shrinks to fit; 0: wrap over as many lines as needed.
    void setMaxLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines != 1; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    Qt::Alignment alignment() const { return m_alignment; }
    // Where the text goes: the widget, less the room its shadows take around it.
    QRectF textBox() const;

  private:
    QSize shadowRoom() const;

    QString m_text;
    TextStyle m_style;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_maxLines = 1;
};

} // namespace kit
