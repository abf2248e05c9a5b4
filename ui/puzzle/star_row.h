// The three stars of a result, revealed one by one with a spring and a tap
// sound for each earned star. While a star springs in, it is drawn as a kept
// picture of itself, turned and scaled: its glow and shadow drawn afresh at
// every size it passes through cost more than a frame on a dense screen. Those
// pictures depend only on the star's place, whether it was earned and the
// pixel ratio, so every row shares them. A star at rest is drawn straight.
#pragma once

#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class Scheduler;

namespace puzzle {

class StarRow : public QWidget {
    Q_OBJECT

  public:
    // `onEarnedReveal` runs when an earned star appears (the tap sound); the reveals are timed on
    // `scheduler`.
    StarRow(int stars, std::function<void()> onEarnedReveal, Scheduler& scheduler, QWidget* parent = nullptr);

    static double revealDelay(int star) { return 0.25 + 0.28 * star; }

    int stars() const { return m_stars; }
    int shown() const { return m_shown; }
    // Reveals star i now (the delayed step).
    void reveal(int star);

    QSize sizeHint() const override { return {210, 96}; }

    // Draws ahead the pictures this row's stars spring in as, at pixel ratio `ratio`.
    void drawAhead(qreal ratio);
    // How many star pictures the rows have drawn.
    static int spritesDrawn();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    static void paintStar(QPainter& p, int star, bool earned);
    const QImage& sprite(int star, qreal ratio) const;

    int m_stars;
    int m_shown = 0;
    std::function<void()> m_onEarnedReveal;
    Scheduler& m_scheduler;
    std::array<kit::AnimatedValue, 3> m_reveal;
    kit::Timeline m_timeline;
};

} // namespace puzzle
