// Three glossy buttons to choose the bot's speed — slow, medium, fast — with
// the speed in force in green. A press stores the speed, also when it is the
// one already chosen. Used where the bot plays outside the puzzle screen.
#pragma once

#include "session/bot_settings.h"

#include <QWidget>
#include <array>

namespace theme {
class CandyButton;
}

namespace controls {

class SpeedPicker : public QWidget {
    Q_OBJECT

  public:
    SpeedPicker(BotSettings& bot, qreal scale = 1, QWidget* parent = nullptr);

    theme::CandyButton* button(BotSettings::Speed speed) const { return m_buttons[std::size_t(speed)]; }
    // The body colour a speed's button shows now.
    QColor colorOf(BotSettings::Speed speed) const;

  private:
    void refresh();

    BotSettings& m_bot;
    qreal m_scale;
    std::array<theme::CandyButton*, 3> m_buttons{};
};

} // namespace controls
