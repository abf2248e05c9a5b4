// The game screen's top row: pause and help on the left, the level's title
// block in the middle, the coin pill on the right.
#pragma once

#include <QWidget>

namespace controls {
class CoinPill;
class RoundButton;
} // namespace controls

namespace puzzle {

class TitleBlock;

class GameTopBar : public QWidget {
    Q_OBJECT

  public:
    explicit GameTopBar(QWidget* parent = nullptr);

    controls::RoundButton* pauseButton() const { return m_pause; }
    controls::RoundButton* helpButton() const { return m_help; }
    TitleBlock* titleBlock() const { return m_title; }
    controls::CoinPill* coinPill() const { return m_coins; }

  private:
    controls::RoundButton* m_pause;
    controls::RoundButton* m_help;
    TitleBlock* m_title;
    controls::CoinPill* m_coins;
};

} // namespace puzzle
