// The strip over the board of an Adventure level: the goal with its count, the moves left (pale gold,
// white on a red tag under four) and a progress bar that eases to each new value. It shows what it is given.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"

#include <QWidget>

// Declared here so that this header stays clear of the engine headers, which the meta-object compiler
// cannot read.
enum class AdventureGoal;
struct AdventureState;

namespace blocks {

// The goal's value and total and the moves left, as the strip shows them.
struct GoalFigures {
    long long value = 0;
    long long total = 0;
    long long movesLeft = 0;

    // gems: collected of all; lines and score: progress capped at the target. Moves never below 0.
    static GoalFigures of(const AdventureState& state, long long lines, long long score, long long moves);
    // The filled share of the bar, 0..1; a total of 0 leaves it empty.
    double fraction() const;
};

class EndlessGoalStrip : public QWidget {
    Q_OBJECT

  public:
    static constexpr long long FEW_MOVES = 4;

    explicit EndlessGoalStrip(QWidget* parent = nullptr);

    void setState(AdventureGoal kind, const GoalFigures& figures);
    const GoalFigures& figures() const { return m_figures; }
    QString goalText() const;
    // Under FEW_MOVES moves left, they stand on a red tag.
    bool fewMoves() const;
    QColor movesColor() const;

    int heightHint() const;
    void paintStrip(QPainter& painter, double now) const;
    // How often the icon, the goal and the moves were drawn into their kept picture.
    int figuresDrawn() const { return m_face.renders(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintFigures(QPainter& painter) const;
    void paintBar(QPainter& painter, double now) const;
    // The row of the icon, the goal and the moves, and the bar's track under it.
    QRectF row() const;
    QRectF track() const;

    AdventureGoal m_kind{};
    GoalFigures m_figures;
    bool m_first = true;
    kit::AnimatedValue m_bar{0};
    kit::Timeline m_timeline;
    kit::FaceCache m_face;    // the figures
    kit::FaceCache m_barFace; // the bar, at each step of its easing
};

} // namespace blocks
