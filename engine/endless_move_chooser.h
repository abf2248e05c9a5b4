// The bot's choice of the next placement in a block-placing game: a greedy one-step rating of every
// legal placement of every tray piece.
#pragma once

#include "engine/endless_game.h"

#include <optional>

struct EndlessMove {
    int slot = 0;
    int x = 0; // the anchor, the top-left corner of the piece's box
    int y = 0;

    friend bool operator==(const EndlessMove&, const EndlessMove&) = default;
};

// The best placement for `EndlessGame::place`, or none when no tray piece fits anywhere. Lines count
// most, then gems cleared, then gems near the anchor, and last a snug fit; ties go to the earliest
// slot, then row, then column. Ignores whether the game is over.
std::optional<EndlessMove> bestMove(const EndlessGame& game);

// The rating bestMove gives a placement; none when the piece does not fit at that anchor.
std::optional<int> rateMove(const EndlessGame& game, const EndlessPiece& piece, int x, int y);
