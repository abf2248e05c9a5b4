// What the puzzle's boosters do to a position. The hammer smashes one block, frozen or not; the rocket
// clears every block of the tapped block's colour, also those still waiting in a fountain; the UFO lifts
// one block and puts it down elsewhere. A use is not a move: the move count, fuses and bars stay as they
// are, but blocks it frees may leave through their doors and fountains may release their next block.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <optional>
#include <vector>

enum class Booster { hammer, rocket, ufo };

// Whether the booster acts on the block: the rocket and the UFO leave frozen blocks alone.
bool boosterTakes(Booster booster, const GameState& state, int block);

// The position after the hammer smashes the block.
GameState hammerBlock(const Rules& rules, const GameState& state, int block);

// The position after the rocket hits the block: its colour is gone from the board and the fountains.
GameState rocketColour(const Rules& rules, const GameState& state, int block);

// The position after the UFO puts the block down at (x, y), moved so that the whole block stays on the
// board; nothing when the block may not be lifted or does not fit there.
std::optional<GameState> ufoPutDown(const Rules& rules, const GameState& state, int block, int x, int y);

// The blocks that stood on the board before and have left after, in block order: what a move or a
// booster sent off the board. Blocks taken from a fountain's queue are not among them.
std::vector<int> blocksThatLeft(const Rules& rules, const GameState& before, const GameState& after);
