// The booster bar of the block-placing screen: the hammer and rocket buttons and, while one is armed, a
// hint that says what to tap. A row under the tray in one column, its buttons centred at every width,
// a column beside the board in two. The hint stands beside the buttons where there is room for it, else
// above them, in room the row keeps for it between the tray and the buttons; it lies on the screen beside
// the bar, so it may reach past the bar's own rectangle. The bar shows the state it is given and reports
// which booster was clicked.
#pragma once

#include "session/booster.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

namespace kit {
class TextLabel;
}

namespace blocks {

class EndlessBoosterButton;

class EndlessBoosterBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::array<Booster, 2> BOOSTERS = {Booster::hammer, Booster::rocket};

    explicit EndlessBoosterBar(QWidget* parent = nullptr);
    ~EndlessBoosterBar() override;

    EndlessBoosterButton* button(Booster booster) const;
    void setStacked(bool stacked, double scale);
    void setState(std::optional<Booster> armed, long long hammers, long long rockets, long long coins);
    bool hintShown() const;
    // The hint on its ground, a sibling of the bar on the screen.
    QWidget* hintBubble() const;
    // The bar's size when it may take at most maxWidth. It always keeps room for the larger of the two
    // hints, shown or not, so arming a booster moves neither the board nor the buttons.
    QSizeF sizeFor(double maxWidth) const;
    // The height a row of rowWidth points keeps above its buttons for the hint, 0 where the hint stands
    // beside them; the screen sets it aside before it sizes the board.
    static double roomAbove(double rowWidth);

  Q_SIGNALS:
    void boosterClicked(Booster booster);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The shown hint's size when it may take at most maxWidth.
    QSizeF hintSize(double maxWidth) const;
    double buttonsWidth() const;
    void place();
    // The hint's ground at `rect` in the bar's coordinates, on the bar's parent.
    void placeBubble(const QRectF& rect);
    void showBubble();

    std::array<EndlessBoosterButton*, 2> m_buttons{};
    QPointer<QWidget> m_bubble;
    kit::TextLabel* m_hint = nullptr;
    bool m_stacked = false;
    double m_scale = 1;
};

} // namespace blocks
