// The booster bar of the block-placing screen: the hammer and rocket buttons and, while one is armed, a
// hint that says what to tap. A row under the tray in one column, its buttons centred at every width,
// a column beside the board in two. The hint stands beside the buttons where there is room for it, else
// just above them, over the foot of the tray; it lies on the screen beside the bar, so it may reach past
// the bar's own rectangle. The bar shows the state it is given and reports which booster was clicked.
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

  Q_SIGNALS:
    void boosterClicked(Booster booster);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QSizeF hintSize(double maxWidth) const;
    QSizeF hintSize(const QString& text, double maxWidth) const;
    // The larger of the two hints' sizes, each side on its own.
    QSizeF largestHint(double maxWidth) const;
    double buttonsWidth() const;
    // Whether a row leaves the hint room beside its centred buttons.
    bool hintBeside(double width) const;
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
