// "+N" coins on the result card, counting up from 0 in at most 24 steps
// shortly after it comes on screen.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

class Scheduler;

namespace puzzle {

class CountUp : public QWidget {
    Q_OBJECT

  public:
    // The steps are timed on `scheduler`.
    CountUp(int to, Scheduler& scheduler, QWidget* parent = nullptr);

    // The steps of a count to `to`: (seconds after appearing, value shown).
    static std::vector<std::pair<double, int>> steps(int to);

    int shown() const { return m_shown; }
    int to() const { return m_to; }

    QSize sizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_to;
    Scheduler& m_scheduler;
    int m_shown = 0;
};

} // namespace puzzle
