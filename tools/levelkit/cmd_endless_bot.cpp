// `levelkit endless-bot`: lets the move chooser play a block-placing game and prints every placement
// and the final saved record, so any reported run can be replayed from its seed.
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"
#include "tools/levelkit/command.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <optional>

namespace {

// Plays one game with bestMove and prints a JSON line for each placement, then the encoded game.
// parseOptions settles which combinations of flags are allowed, and startGame relies on that. The
// loop ends at the step limit, when the game is over, when no move is found or when a placement is
// refused; in each case the record is printed and the exit code is 0.
const char* const USAGE =
    "endless-bot [--seed S] [--daily D | --adventure N] --steps K  let the bot place up to K pieces "
    "(a daily run takes its day's seed unless --seed is given; an Adventure level deals from its own seed)";

// An empty field means that the flag was not given, which keeps `--seed 0` apart from no seed.
struct BotOptions {
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> daily;
    std::optional<std::int64_t> adventure;
    std::optional<std::int64_t> steps;
};

// Accepts decimal, or hexadecimal after 0x, so "0x1F" gives 31. The whole text has to be used up:
// "12a", a bare "0x" and numbers too large for T are refused, and `out` is then left as it was.
template <typename T> bool parseNumber(const std::string& text, std::optional<T>& out)
{
    T value{};
    int base = 10;
    const char* begin = text.data();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        begin += 2;
    }
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value, base);
    if (ec != std::errc{} || end != text.data() + text.size() || begin == end)
        return false;
    out = value;
    return true;
}

std::optional<BotOptions> parseOptions(const levelkit::Args& args)
{
    BotOptions o;
    // Flags and values come in pairs; an even count ensures that args[i + 1] exists in the loop.
    if (args.size() % 2 != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        const std::string& value = args[i + 1];
        const bool ok = flag == "--seed"        ? parseNumber(value, o.seed)
                        : flag == "--daily"     ? parseNumber(value, o.daily)
                        : flag == "--adventure" ? parseNumber(value, o.adventure)
                        : flag == "--steps"     ? parseNumber(value, o.steps)
                                                : false;
        if (!ok)
            return std::nullopt;
    }
    // An Adventure level fixes its own start and excludes a daily; otherwise a seed or a day is
    // needed.
    const bool startKnown = o.adventure ? !o.daily : (o.seed || o.daily);
    if (!startKnown || !o.steps || *o.steps < 0)
        return std::nullopt;
    return o;
}

EndlessGame startGame(const BotOptions& o)
{
    if (o.adventure)
        return EndlessGame::newAdventure(AdventureLevel::generate(*o.adventure));
    if (o.daily)
        return EndlessGame::newGame(o.seed.value_or(EndlessGame::dailySeed(*o.daily)), o.daily);
    // parseOptions has made sure that a seed exists when neither other start was chosen.
    return EndlessGame::newGame(*o.seed);
}

int run(const levelkit::Args& args)
{
    const auto options = parseOptions(args);
    if (!options) {
        std::cerr << "usage: levelkit " << USAGE << "\n";
        return 2;
    }
    EndlessGame game = startGame(*options);
    for (std::int64_t placed = 0; placed < *options->steps && !game.over; ++placed) {
        const auto move = bestMove(game);
        if (!move)
            break;
        const auto result = game.place(move->slot, move->x, move->y);
        if (!result)
            break;
        // Each inner pair begins with a string, so nlohmann::json builds an object here and not an
        // array.
        const nlohmann::json line{
            {"slot", move->slot}, {"x", move->x}, {"y", move->y}, {"result", toJson(*result)}};
        std::cout << line.dump() << "\n";
    }
    std::cout << encodeEndlessGame(game) << "\n";
    return 0;
}

const levelkit::Registrar registrar{{"endless-bot", USAGE, run}};

} // namespace
