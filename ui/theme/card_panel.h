// The panel of the cards laid over a screen (pause, result, help cards): the
// look's panel gradient (with walnut grain for seniors), a top gloss, a warm
// border and a deep shadow, around a column of content. Inside its border the
// panel hides whatever lies under it; while it is drawn solid (not faded) it
// says so to the window, so a change under the card repaints only around it.
// Its painted body is kept as a picture until its size or the look changes.
#pragma once

#include "ui/kit/face_cache.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class QPainter;

namespace theme {

// Paints the panel into `panel`; its shadow reaches beyond it.
void paintCardPanel(QPainter& painter, const QRectF& panel);
// Its shadow alone, which the first panel drawn on a device of a pixel ratio blurs for every later one.
void paintCardPanelShadow(QPainter& painter, const QRectF& panel);

class CardPanel : public QWidget {
    Q_OBJECT

  public:
    // The room kept around the panel for its shadow, on every side.
    static constexpr int OUTER = 24;
    static constexpr int PADDING = 24;
    static constexpr int SPACING = 16;
    static constexpr int MAX_CONTENT_WIDTH = 360;

    explicit CardPanel(QWidget* parent = nullptr);
    ~CardPanel() override;
    QVBoxLayout* column() const { return m_column; }
    // Solid: drawn at full opacity, so what lies under its inside need not be painted.
    void setSolid(bool solid);
    bool solid() const;
    // How often its body has been drawn into its kept picture, rather than found kept for another card.
    int faceRenders() const { return m_face.renders(); }
    // Draw ahead, for a panel of `size` on a device of pixel ratio `ratio`, the picture of its shadow, or its
    // whole body among the bodies every card of a size shares, without laying either down anywhere.
    static void drawShadowAhead(const QSize& size, qreal ratio);
    static void drawAhead(const QSize& size, qreal ratio);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeInside();

    kit::FaceCache m_face; // shared with the inside, which paints the same body at the same size
    QVBoxLayout* m_column;
    QPointer<QWidget> m_inside; // the panel's inside, under it in its parent, shown while solid
    bool m_solid = false;
};

} // namespace theme
