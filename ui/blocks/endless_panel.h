// The wooden panel every card of the Endless screen stands on (help, game
// over, Adventure result): the shared card panel of the theme with the
// Endless cards' tighter spacing. Cards are built at their one size; the
// screen's card layer (EndlessOverlay) dims the screen behind them, enlarges
// them on large windows and lets a card that is fading out take no press.
#pragma once

#include "ui/theme/card_panel.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

namespace controls {
class CardButton;
}

namespace blocks {

class EndlessPanel : public theme::CardPanel {
    Q_OBJECT

  public:
    static constexpr int SPACING = 14;
    // The panel's full width: content, padding and the room for its shadow.
    static constexpr int WIDTH = MAX_CONTENT_WIDTH + 2 * (OUTER + PADDING);

    explicit EndlessPanel(QWidget* parent = nullptr);
    // A card button ("primary": green and larger) whose action is guarded as below.
    controls::CardButton* button(const QString& title, bool primary, std::function<void()> action) const;

    // White for the cards' secondary texts: faded by `opacity` where the
    // look's panel then keeps the look's least contrast, else solid.
    static QColor noteColor(qreal opacity);

    // Wraps a button action so that it does nothing once the panel is gone
    // (an action queued behind a press may run after its card went).
    std::function<void()> guarded(std::function<void()> action) const;

    // How often the panel's body was drawn on a scaled painter (the card enlarged with its window).
    int scaledBodyDrawings() const { return m_scaledBodyDrawings; }
    // The body (wood, gloss, rim and shadow) as `device` shows it, on the device's pixels from the whole
    // pixel at or above and left of the panel's top left; drawn once for each transform, size and look.
    // `device` must scale (TxScale).
    const QImage& scaledBody(const QTransform& device);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool layScaledBody(QPainter& painter);

    QImage m_scaledBody; // on the device's pixels, ratio 1
    QString m_scaledBodyKey;
    int m_scaledBodyDrawings = 0;
};

} // namespace blocks
