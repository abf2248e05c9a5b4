// The panel of the cards laid over a screen (pause, result, help cards): the
// look's panel gradient (with walnut grain for seniors), a top gloss, a warm
// border and a deep shadow, around a column of content.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

class QPainter;

namespace theme {

// Paints the panel into `panel`; its shadow reaches beyond it.
void paintCardPanel(QPainter& painter, const QRectF& panel);

class CardPanel : public QWidget {
    Q_OBJECT

  public:
    // The room kept around the panel for its shadow, on every side.
    static constexpr int OUTER = 24;
    static constexpr int PADDING = 24;
    static constexpr int SPACING = 16;
    static constexpr int MAX_CONTENT_WIDTH = 360;

    explicit CardPanel(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* m_column;
};

} // namespace theme
