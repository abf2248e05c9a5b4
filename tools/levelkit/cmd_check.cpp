// `levelkit check FILE`: whether every level and daily of a level file holds: the engine's limits,
// a stored solution that wins in exactly `par` moves, a playable start, and the numbering rules.
#include "engine/level_json.h"
#include "engine/planner.h"
#include "engine/rules.h"
#include "tools/levelkit/command.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Validates a level file in stages and prints each problem with the level it belongs to. The file
// is read and decoded for its format alone, then problemsOf collects the complaints about one
// level after another and reportAll prints and counts them. A level is played through only when
// levelProblems finds nothing wrong with it, so Rules is not built from a level that breaks the
// limits. The exit code is 0 when everything holds, 1 for a bad level or a file that cannot be
// read or decoded, and 2 for wrong usage.
const std::array<std::string_view, 12> TUTORIAL_KEYS = {"tut1",    "tut2",    "tut3",      "tut4",   "tut5",   "tutTwin",
                                                        "tutLock", "tutIce",  "tutShared", "tutBar", "tutGen", "tutFuse"};

// Reads raw bytes, with no translation of line ends. Nothing comes back when the file cannot be
// opened; an empty file gives an empty string and is left to the decoder.
std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replays the stored solution from the settled start, one move at a time so that a failure names its move.
void checkSolution(const Level& level, const Rules& rules, const GameState& start, std::vector<std::string>& out)
{
    GameState s = start;
    for (std::size_t k = 0; k < level.solution.size(); ++k) {
        const MoveRecord& r = level.solution[k];
        // Each move is planned alone, from the position that the moves before it have left in `s`.
        if (!planSteps(rules, s, std::vector<MoveRecord>{r})) {
            out.push_back("solution move " + std::to_string(k + 1) + " (block " + std::to_string(r.block) + " to " +
                          std::to_string(r.x) + "," + std::to_string(r.y) + ") cannot be made");
            // Later moves build on this one, so checking them, the final board or par would only
            // add follow-up complaints.
            return;
        }
        rules.apply(s, Move{static_cast<std::int32_t>(r.block), static_cast<std::int32_t>(r.x),
                            static_cast<std::int32_t>(r.y)});
    }
    if (!rules.isSolved(s))
        out.push_back("solution leaves blocks on the board");
    if (level.par != static_cast<std::int64_t>(level.solution.size()))
        out.push_back("par " + std::to_string(level.par) + " but the solution has " +
                      std::to_string(level.solution.size()) + " moves");
}

// Expects a level that has passed levelProblems. The stored solution is replayed even if the start
// is already reported as solved or stuck.
std::vector<std::string> playProblems(const Level& level)
{
    std::vector<std::string> out;
    const Rules rules(level);
    const GameState start = rules.initialState(true);
    if (rules.isSolved(start))
        out.push_back("solved at the start");
    else if (!rules.canMove(start))
        out.push_back("stuck at the start: no block can move");
    checkSolution(level, rules, start, out);
    return out;
}

// number: 1-based position among the numbered levels, or 0 for a daily.
std::vector<std::string> problemsOf(const Level& level, std::size_t number)
{
    std::vector<std::string> out = levelProblems(level);
    if (out.empty()) {
        const auto play = playProblems(level);
        out.insert(out.end(), play.begin(), play.end());
    }
    if (level.timeLimit <= 0)
        out.push_back("timeLimit " + std::to_string(level.timeLimit) + " is not above 0");
    if (number > 0) {
        // Chapters count from 0 and hold 30 levels. Taking 1 off first keeps level 30 in chapter 0
        // (29 / 30), while level 31 opens chapter 1.
        const auto chapter = static_cast<std::int64_t>((number - 1) / 30);
        if (level.chapter != chapter)
            out.push_back("chapter " + std::to_string(level.chapter) + " should be " + std::to_string(chapter));
        // Every tenth level must be hard and the others must not be, so a flag set wrongly either
        // way is reported.
        if (level.hard != (number % 10 == 0))
            out.push_back(std::string("hard should be ") + (number % 10 == 0 ? "true" : "false"));
    }
    if (level.tutorial &&
        std::find(TUTORIAL_KEYS.begin(), TUTORIAL_KEYS.end(), *level.tutorial) == TUTORIAL_KEYS.end())
        out.push_back("unknown tutorial key \"" + *level.tutorial + "\"");
    return out;
}

// Returns the number of bad levels, not of problems: a level with three problems adds 1. Dailies
// are passed on as number 0, which skips the chapter and hard rules, but are still printed by
// position.
int reportAll(const std::vector<Level>& levels, const char* kind, bool numbered)
{
    int bad = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const auto problems = problemsOf(levels[k], numbered ? k + 1 : 0);
        bad += problems.empty() ? 0 : 1;
        for (const std::string& p : problems)
            std::cout << kind << " " << k + 1 << " (id " << levels[k].id << "): " << p << "\n";
    }
    return bad;
}

int runCheck(const levelkit::Args& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: levelkit check FILE\n";
        return 2;
    }
    const auto bytes = readFile(args[0]);
    if (!bytes) {
        std::cerr << "levelkit check: cannot read " << args[0] << "\n";
        return 1;
    }
    // With the format alone checked here, a level that breaks a rule still decodes and can be
    // reported by name, instead of the whole file being refused.
    const auto pack = decodeLevelPack(*bytes, LevelCheck::formatOnly);
    if (!pack) {
        std::cout << args[0] << ": not a level file (the JSON format does not decode)\n";
        return 1;
    }
    const int bad = reportAll(pack->levels, "level", true) + reportAll(pack->dailies, "daily", false);
    std::cout << pack->levels.size() << " levels, " << pack->dailies.size() << " dailies, " << bad
              << (bad == 1 ? " bad level\n" : " bad levels\n");
    return bad == 0 ? 0 : 1;
}

const levelkit::Registrar registrar({"check", "check FILE  validate every level and daily: limits, stored solution and par, a playable start, numbering", runCheck});

}  // namespace
