// The booster bar of the block-placing screen: the hammer and rocket buttons and, while one is armed, a
// hint that says what to tap. A row under the tray in one column, a column beside the board in two.
// It shows the state it is given and reports which booster was clicked.
#pragma once

#include "session/booster.h"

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

    EndlessBoosterButton* button(Booster booster) const;
    void setStacked(bool stacked, double scale);
    void setState(std::optional<Booster> armed, long long hammers, long long rockets, long long coins);
    bool hintShown() const;
    // The bar's size when it may take at most maxWidth. It always keeps room for the larger of the two
    // hints, shown or not, so arming a booster moves neither the board nor the buttons.
    QSizeF sizeFor(double maxWidth) const;

  Q_SIGNALS:
    void boosterClicked(Booster booster);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF hintSize(double maxWidth) const;
    QSizeF hintSize(const QString& text, double maxWidth) const;
    // The larger of the two hints' sizes, each side on its own.
    QSizeF largestHint(double maxWidth) const;
    // Where a row's buttons start, the same with the hint shown or not.
    double buttonsLeft(double buttonsW) const;
    QRectF hintRect() const;
    void place();

    std::array<EndlessBoosterButton*, 2> m_buttons{};
    kit::TextLabel* m_hint = nullptr;
    bool m_stacked = false;
    double m_scale = 1;
};

} // namespace blocks
