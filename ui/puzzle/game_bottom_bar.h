// The row under the board: the three boosters and the watch-bot button while
// the player plays, and while the bot plays its three speed buttons and the
// stop button instead.
#pragma once

#include "session/booster.h"
#include "session/bot_settings.h"

#include <QPointer>
#include <QWidget>
#include <array>

class GameSession;
class Progress;

namespace theme {
class CandyButton;
}

namespace puzzle {

class BoosterButton;
class WatchBotButton;

class GameBottomBar : public QWidget {
    Q_OBJECT

  public:
    GameBottomBar(GameSession& session, Progress& progress, BotSettings& bot, QWidget* parent = nullptr);

    BoosterButton* booster(Booster booster) const { return m_boosters[std::size_t(booster)]; }
    WatchBotButton* watchBot() const { return m_watch; }
    theme::CandyButton* speedButton(BotSettings::Speed speed) const { return m_speeds[std::size_t(speed)]; }
    theme::CandyButton* stopButton() const { return m_stop; }
    bool showsBotBar() const;

    void refresh();

  private:
    QWidget* buildBoosterRow(Progress& progress);
    QWidget* buildBotBar();

    QPointer<GameSession> m_session;
    BotSettings& m_bot;
    QWidget* m_boosterRow = nullptr;
    QWidget* m_botBar = nullptr;
    std::array<BoosterButton*, 3> m_boosters{};
    WatchBotButton* m_watch = nullptr;
    std::array<theme::CandyButton*, 3> m_speeds{};
    theme::CandyButton* m_stop = nullptr;
};

} // namespace puzzle
