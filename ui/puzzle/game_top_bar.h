// The game screen's top row: pause and help on the left, the level's title
// block in the middle, the coin pill on the right.
#pragma once

#include <QWidget>

namespace puzzle {

class CoinPill;
class RoundButton;
class TitleBlock;

class GameTopBar : public QWidget {
    Q_OBJECT

  public:
    explicit GameTopBar(QWidget* parent = nullptr);

    RoundButton* pauseButton() const { return m_pause; }
    RoundButton* helpButton() const { return m_help; }
    TitleBlock* titleBlock() const { return m_title; }
    CoinPill* coinPill() const { return m_coins; }

  private:
    RoundButton* m_pause;
    RoundButton* m_help;
    TitleBlock* m_title;
    CoinPill* m_coins;
};

} // namespace puzzle
