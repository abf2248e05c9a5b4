// Fuzz target: the saved Endless record. A record that decodes encodes back to itself, and after
// each of a few moves the game still saves a record that decodes: a run is never lost on the next load.
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int MOVES = 4;

void expectReadsBack(const EndlessGame& game)
{
    const auto again = decodeEndlessGame(encodeEndlessGame(game));
    if (!again || !(*again == game))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto game = decodeEndlessGame(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!game)
        return 0;
    expectReadsBack(*game);
    for (int turn = 0; turn < MOVES && !game->over; ++turn) {
        const auto move = bestMove(*game);
        if (!move)
            break;
        game->place(move->slot, move->x, move->y);
        expectReadsBack(*game);
    }
    game->smash(0, 0);
    game->clearColor(3, 3);
    game->revive();
    expectReadsBack(*game);
    return 0;
}
