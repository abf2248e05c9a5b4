// levelkit's Adventure listing and bot runs: their output replays exactly in the engine.
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status is the raw value from pclose, so the tests compare it with zero only. It stays -1
// when the pipe cannot be opened.
struct ToolOutput {
    int status = -1;
    std::vector<std::string> lines;
};

ToolOutput levelkit(const std::string& args)
{
    // The shell splits the arguments, and dropping stderr leaves only the program's records in the
    // lines.
    const std::string command = std::string(LEVELKIT_PATH) + " " + args + " 2>/dev/null";
    ToolOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string out;
    char buffer[4096];
    // The pipe is drained before pclose, so the program can finish writing; fread returns 0 at the
    // end of its output.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    run.status = pclose(pipe);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    return run;
}

// Replays the printed placements on `game` and checks every result and the final record.
void expectReplays(const ToolOutput& run, EndlessGame game)
{
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // The last line is the final game record, not a placement, so the loop stops one line before
    // it.
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        const auto step = nlohmann::json::parse(run.lines[i]);
        // Each placement changes the local copy of the game, so the lines must be replayed in
        // printed order.
        const auto result = game.place(step["slot"].get<int>(), step["x"].get<int>(), step["y"].get<int>());
        ASSERT_TRUE(result) << "placement " << i;
        EXPECT_EQ(toJson(*result), step["result"]) << "placement " << i;
    }
    const auto final = decodeEndlessGame(run.lines.back());
    ASSERT_TRUE(final);
    // Comparing whole games also catches drift that no single placement result would show.
    EXPECT_EQ(*final, game);
}

} // namespace

TEST(LevelkitAdventure, PrintsOneLevelOrAllThirty)
{
    const ToolOutput all = levelkit("adventure");
    ASSERT_EQ(all.status, 0);
    ASSERT_EQ(all.lines.size(), 30u);
    // Levels count from 1 and lines from 0, so level 30 is read from index 29.
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(nlohmann::json::parse(all.lines[static_cast<std::size_t>(n - 1)]),
                  toJson(AdventureLevel::generate(n)));
    const ToolOutput one = levelkit("adventure 7");
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(one.lines[0]), toJson(AdventureLevel::generate(7)));
    EXPECT_NE(levelkit("adventure seven").status, 0);
}

TEST(LevelkitEndlessBot, ClassicRunReplaysFromItsSeed)
{
    const ToolOutput run = levelkit("endless-bot --seed 31337 --steps 25");
    // 25 placements and the final record make 26 lines.
    EXPECT_EQ(run.lines.size(), 26u);
    expectReplays(run, EndlessGame::newGame(31337));
}

TEST(LevelkitEndlessBot, DailyRunStartsFromTheDaysSeed)
{
    const ToolOutput run = levelkit("endless-bot --daily -5 --steps 10");
    // The day is needed twice: it gives the seed and is also kept in the game that the final
    // record is compared with.
    expectReplays(run, EndlessGame::newGame(EndlessGame::dailySeed(-5), -5));
}

TEST(LevelkitEndlessBot, AdventureRunStopsWhenTheLevelEnds)
{
    const ToolOutput run = levelkit("endless-bot --adventure 2 --steps 1000");
    // The 1000 steps are only a ceiling; the next check needs the level to have ended on its own.
    expectReplays(run, EndlessGame::newAdventure(AdventureLevel::generate(2)));
    EXPECT_TRUE(decodeEndlessGame(run.lines.back())->over);
}

TEST(LevelkitEndlessBot, RefusesIncompleteOptions)
{
    // In turn: no starting game, no step count, a seed that is not a number, and two kinds of game
    // at once.
    EXPECT_NE(levelkit("endless-bot --steps 5").status, 0);
    EXPECT_NE(levelkit("endless-bot --seed 5").status, 0);
    EXPECT_NE(levelkit("endless-bot --seed x --steps 5").status, 0);
    EXPECT_NE(levelkit("endless-bot --daily 1 --adventure 2 --steps 5").status, 0);
}

TEST(LevelkitEndlessBot, DailyRunWithAGivenSeedKeepsTheDay)
{
    // The seed is 2^64 - 1, which no signed 64-bit type can hold. It replaces the seed of day 3,
    // yet the game still belongs to that day.
    const ToolOutput run = levelkit("endless-bot --seed 18446744073709551615 --daily 3 --steps 5");
    expectReplays(run, EndlessGame::newGame(18446744073709551615ull, 3));
}
