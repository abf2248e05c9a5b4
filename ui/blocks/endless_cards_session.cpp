// The end cards read from an Endless session: which card a finished run
// shows, with what, and the session operations behind its buttons.
#include "session/endless_session.h"
#include "ui/blocks/endless_cards.h"

#include <QPointer>

namespace blocks {

// Turns a session into an end card in two steps: its state is copied into a plain struct, then
// handed to the matching builder. The figures are a snapshot from the moment of the call, while
// the buttons act on the live session.
GameOverCard EndlessCards::gameOverOf(const EndlessSession& session)
{
    return {session.game().score, session.measuredBest(), session.reviveOffered(),
            session.reviveAffordable()};
}

AdventureResultCard EndlessCards::adventureOf(const EndlessSession& session)
{
    const EndlessGame& game = session.game();
    AdventureResultCard card;
    if (game.adv) {
        card.level = int(game.adv->level);
        card.won = game.adv->won;
        card.limit = game.adv->limit;
    }
    // Left unset when the session has no recorded win; the card then falls back to one star and no
    // coins.
    if (const auto& won = session.won())
        card.result = std::pair{won->stars, won->coins};
    card.moves = game.moves;
    card.reviveOffered = session.reviveOffered();
    card.reviveAffordable = session.reviveAffordable();
    return card;
}

EndlessPanel* EndlessCards::forSession(EndlessSession& session, std::function<void()> next)
{
    // Wraps a session method for a button. The QPointer turns null when the session is destroyed,
    // so a later click does nothing.
    const auto call = [s = QPointer<EndlessSession>(&session)](void (EndlessSession::*operation)()) {
        return [s, operation] {
            if (s)
                (s.data()->*operation)();
        };
    };
    // Filled by position in the order of EndCardActions; all four share one type, so a swapped
    // pair would still compile.
    const EndCardActions actions{call(&EndlessSession::replay), call(&EndlessSession::revive),
                                 call(&EndlessSession::close), std::move(next)};
    if (session.game().adv)
        return adventureResult(adventureOf(session), actions);
    return gameOver(gameOverOf(session), actions);
}

} // namespace blocks
