// The two end cards of the Endless screen. The game-over card of a classic or
// daily run: the score, the best it is measured against (or "New best!"), the
// coins the run pays, the revive offer, share, play again and home. The
// Adventure result card: stars and coins of a cleared level with next level
// and replay, or the reason a level was lost with the revive offer and retry;
// then the way back to the map. The builders take plain values and callbacks:
// they never change a game themselves. Share copies the score's text to the
// clipboard and says so on the card.
#pragma once

#include "engine/adventure_levels.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <optional>

class EndlessSession;

namespace blocks {

class EndlessPanel;

struct EndCardActions {
    std::function<void()> replay;
    std::function<void()> revive;
    std::function<void()> close; // home, or back to the Adventure map
    std::function<void()> next;  // empty: no next level to go to
};

struct GameOverCard {
    std::int64_t score = 0;
    std::int64_t best = 0; // the stored best the run is measured against
    bool reviveOffered = false;
    bool reviveAffordable = false;
};

struct AdventureResultCard {
    int level = 1;
    bool won = false;
    // Stars and coins recorded for this win; unset shows one star and no coins.
    std::optional<std::pair<int, std::int64_t>> result;
    std::int64_t moves = 0;
    std::int64_t limit = 0;
    bool reviveOffered = false;
    bool reviveAffordable = false;
};

class EndlessCards {
  public:
    static constexpr int LAST_LEVEL = ADVENTURE_LEVELS;

    static EndlessPanel* gameOver(const GameOverCard& card, const EndCardActions& actions);
    static EndlessPanel* adventureResult(const AdventureResultCard& card, const EndCardActions& actions);

    // The end card of the session's finished run (Adventure result or game
    // over), its buttons wired to the session's replay, revive and close;
    // `next` goes on to the next Adventure level (empty: none).
    static EndlessPanel* forSession(EndlessSession& session, std::function<void()> next);
    static GameOverCard gameOverOf(const EndlessSession& session);
    static AdventureResultCard adventureOf(const EndlessSession& session);

    // A new best needs a score above 0 and above the stored best.
    static bool newBest(std::int64_t score, std::int64_t best) { return score > 0 && score > best; }
    // The coins committing a run pays: a coin per 100 points, at most 80.
    static std::int64_t runCoins(std::int64_t score);
    // The stars lit on a won card: the recorded stars, or one when none are recorded.
    static int litStars(const AdventureResultCard& card);
    static QString shareText(std::int64_t score);
};

} // namespace blocks
