// The heads-up row over the board: the clock pill, the move count with par,
// and the undo and hint buttons.
#pragma once

#include <QWidget>

namespace controls {
class RoundButton;
}

namespace puzzle {

class ClockPill;
class MovesLabel;

class GameHud : public QWidget {
    Q_OBJECT

  public:
    explicit GameHud(QWidget* parent = nullptr);

    ClockPill* clock() const { return m_clock; }
    MovesLabel* moves() const { return m_moves; }
    controls::RoundButton* undoButton() const { return m_undo; }
    controls::RoundButton* hintButton() const { return m_hint; }

  private:
    ClockPill* m_clock;
    MovesLabel* m_moves;
    controls::RoundButton* m_undo;
    controls::RoundButton* m_hint;
};

} // namespace puzzle
