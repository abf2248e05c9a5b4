// The contents of the four cards laid over the game screen — the first-level
// walkthrough, pause, the result of a win and the reason for a loss — each a
// card panel of a mascot, a title, a few lines and the card's buttons. The
// builders only arrange widgets; the actions are the game screen's.
#pragma once

#include "session/game_session.h"

#include <QString>
#include <functional>

class QWidget;
class Scheduler;

namespace theme {
class CardPanel;
}

namespace puzzle {

struct WalkthroughActions {
    std::function<void()> dismiss; // "Got it" and "Skip"
};

struct PauseActions {
    std::function<void()> resume;
    std::function<void()> restart;
    std::function<void()> settings;
    std::function<void()> help;
    std::function<void()> home;
};

struct ResultActions {
    std::function<void()> next; // empty: no next-level button
    std::function<void()> replay;
    std::function<void()> home;
    std::function<void()> starSound;
    Scheduler* scheduler = nullptr; // times the stars and the coin count; the application's when empty
};

struct LoseActions {
    std::function<void()> undo; // empty: no undo button
    std::function<void()> tryAgain;
    std::function<void()> home;
};

class GameCards {
  public:
    // `demo` is the animated demonstration, or null.
    static theme::CardPanel* walkthrough(QWidget* demo, const WalkthroughActions& actions);
    static theme::CardPanel* paused(const PauseActions& actions);
    static theme::CardPanel* won(const GameSession::Result& result, long long moves, long long par,
                                 const ResultActions& actions);
    static theme::CardPanel* lost(GameSession::LoseReason reason, const LoseActions& actions);
    // A short help card for when no help screen is plugged in.
    static theme::CardPanel* helpFallback(const QString& tip, const std::function<void()>& done);

    // Title and explanation keys of a loss.
    static std::pair<const char*, const char*> loseKeys(GameSession::LoseReason reason);
};

} // namespace puzzle
