// levelkit's check and solve commands, run as a program on a small level file.
#include "engine/level_json.h"
#include "tests/engine/level_fixtures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using fixtures::door;
using fixtures::levelFromPicture;

namespace {

// Here the status is the decoded exit code, and -1 means the program could not be started or did
// not exit normally.
struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun levelkit(const std::string& args)
{
    ToolRun run;
    // Both output streams are merged, so a message is found whichever of them it was written to.
    FILE* pipe = popen((std::string(LEVELKIT_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    // A line longer than the buffer arrives in pieces, and appending them joins it again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    // pclose returns a wait status, which has to be unpacked before it can be compared with exit
    // codes such as 1 or 2.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// One slide to the right door: par 1.
Level goodLevel(std::int64_t id)
{
    // A starts at (0, 0) and leaves through the door once it stands at x 2, so the stored solution
    // is the single move {0, 2, 0}.
    Level level = levelFromPicture({"A..", "...", "..."}, {door(Side::right, 0, 1, {0})});
    level.id = id;
    level.par = 1;
    level.solution = {{0, 2, 0}};
    level.tutorial = "tut1";
    return level;
}

std::string writePack(const LevelPack& pack, const std::string& name)
{
    // The process id keeps test processes running side by side from overwriting each other's
    // files, and the name separates the files within one process.
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the program opens it.
    std::ofstream(path) << encodeLevelPack(pack);
    return path.string();
}

}  // namespace

TEST(LevelkitCheck, PassesAGoodFileAndNamesEachFaultOfABadLevel)
{
    LevelPack pack;
    pack.levels = {goodLevel(1), goodLevel(2)};
    pack.dailies = {goodLevel(50)};
    pack.dailies[0].chapter = 7;  // dailies keep no chapter rule
    EXPECT_EQ(levelkit("check " + writePack(pack, "good")).status, 0);

    // This refers to the level inside the pack, so the edits below reach the file written next.
    // Levels must not be added to the vector while it is in use.
    Level& bad = pack.levels[1];
    bad.par = 3;
    bad.solution = {{0, 0, 2}};  // block 0 can reach (0, 2), but that does not solve the level
    bad.tutorial = "tutNope";
    bad.hard = true;
    bad.timeLimit = 0;
    const ToolRun run = levelkit("check " + writePack(pack, "bad"));
    EXPECT_EQ(run.status, 1);
    // One run has to report all five faults, so the checker may not stop at the first one it finds
    // in a level.
    for (const char* expected : {"level 2 (id 2): solution leaves blocks on the board", "par 3 but the solution has 1 moves",
                                 "unknown tutorial key \"tutNope\"", "hard should be false", "timeLimit 0 is not above 0"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    // The untouched level and the daily with chapter 7 must stay unmentioned even though the file
    // as a whole fails.
    EXPECT_EQ(run.output.find("level 1 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("daily"), std::string::npos) << run.output;
}

TEST(LevelkitCheck, ReportsUnplayableStartsAndUnmakeableMoves)
{
    LevelPack pack;
    pack.levels = {goodLevel(1), goodLevel(2)};
    // The frozen block is the only one in the level, so no move is left at all.
    pack.levels[0].blocks[0].frozen = true;          // stuck
    // The first move, to (1, 1), can be made, so the report must name move 2; moves are counted
    // from 1.
    pack.levels[1].solution = {{0, 1, 1}, {0, 5, 5}};  // second move off the board
    // Par matches the two listed moves, so the length of the solution is not a fault here.
    pack.levels[1].par = 2;
    const ToolRun run = levelkit("check " + writePack(pack, "stuck"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("level 1 (id 1): stuck at the start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 2 (id 2): solution move 2 (block 0 to 5,5) cannot be made"), std::string::npos)
        << run.output;
}

TEST(LevelkitSolve, PrintsOneJsonLinePerLevel)
{
    LevelPack pack;
    // Having no solution is a result and not an error, so the exit status below is still 0.
    pack.levels = {goodLevel(1), levelFromPicture({"A..", "..."})};  // the second has no door
    pack.levels[1].id = 2;
    const ToolRun run = levelkit("solve " + writePack(pack, "solve") + " --max-nodes 1000");
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    std::vector<nlohmann::json> out;
    // Parsing throws on anything that is not JSON, so a stray message on either stream would fail
    // the test.
    while (std::getline(lines, line))
        out.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["number"], 1);
    EXPECT_EQ(out[0]["outcome"], "moves");
    EXPECT_EQ(out[0]["moves"], nlohmann::json::parse("[[0, 2, 0]]"));
    EXPECT_EQ(out[1]["id"], 2);
    EXPECT_EQ(out[1]["outcome"], "noSolution");
    for (const char* key : {"lowerBound", "nodes", "ms"})
        EXPECT_TRUE(out[1].contains(key)) << key;
    // A missing file name exits with 2, apart from the 1 that check gives for faulty levels.
    EXPECT_EQ(levelkit("solve").status, 2);
}
