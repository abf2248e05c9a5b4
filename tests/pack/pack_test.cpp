// The shipped level file against its rules: numbering, chapters, tutorial tips, colours and board
// sizes, every level solvable by the game's solver with the stored solution being the solver's own,
// each mechanic mattering, no near-copies, rising difficulty, and a regenerated sample that matches
// the file byte for byte.
#include "engine/level_json.h"
#include "engine/rules.h"
#include "tools/levelkit/generate_judge.h"
#include "tools/levelkit/generate_plan.h"
#include "tools/levelkit/generate_search.h"
#include "tools/levelkit/generate_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace levelkit;

namespace {

// Binary mode keeps line endings as they are in the file, which the byte comparison of the
// regenerated sample relies on. A file that can't be opened gives an empty string, not an error.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: {4, 1, 3, 2} gives 3. The vector must not be empty.
int median(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class PackTest : public ::testing::Test {
  protected:
    // Runs once per test suite rather than per test, so the file is read and decoded once for the
    // tests of a fixture. The derived fixtures inherit it and the statics it fills.
    static void SetUpTestSuite()
    {
        s_text = readText(LEVEL_FILE);
        s_pack = decodeLevelPack(s_text);
    }

    // Valid only after a successful decode, since the optional is dereferenced unchecked.
    const LevelPack& pack() const { return *s_pack; }

    // Every level and daily with a name for messages.
    std::vector<std::pair<std::string, const Level*>> all() const
    {
        // The pointers lead into s_pack, so they stay valid as long as it isn't assigned again.
        // Dailies are named by their position from 1, not by their id.
        std::vector<std::pair<std::string, const Level*>> out;
        for (const Level& l : pack().levels)
            out.emplace_back("level " + std::to_string(l.id), &l);
        for (std::size_t i = 0; i < pack().dailies.size(); ++i)
            out.emplace_back("daily " + std::to_string(i + 1), &pack().dailies[i]);
        return out;
    }

    // The median par of chapter c (0-based).
    int chapterMedian(int c) const
    {
        // With a chapter size of 30, c = 2 reads indexes 60 to 89, which are levels 61 to 90.
        std::vector<int> pars;
        for (int p = 0; p < CHAPTER_SIZE; ++p)
            pars.push_back(
                static_cast<int>(pack().levels[static_cast<std::size_t>(c * CHAPTER_SIZE + p)].par));
        return median(pars);
    }

    static inline std::string s_text;
    static inline std::optional<LevelPack> s_pack;
};

} // namespace

TEST_F(PackTest, decodesWithTheEngineLimitsEnforced)
{
    ASSERT_TRUE(s_pack.has_value());
}

TEST_F(PackTest, numbersChaptersAndHardLevels)
{
    ASSERT_EQ(pack().levels.size(), std::size_t{LEVEL_COUNT});
    ASSERT_EQ(pack().dailies.size(), std::size_t{DAILY_COUNT});
    for (std::size_t i = 0; i < pack().levels.size(); ++i) {
        const Level& l = pack().levels[i];
        const auto n = static_cast<std::int64_t>(i + 1);
        EXPECT_EQ(l.id, n);
        // Chapters count from 0. With 30 levels to a chapter, level 30 gives 29 / 30 = 0 and level
        // 31 gives 30 / 30 = 1.
        EXPECT_EQ(l.chapter, (n - 1) / CHAPTER_SIZE) << "level " << n;
        EXPECT_EQ(l.hard, n % 10 == 0) << "level " << n;
    }
    // is_sorted accepts equal neighbours, so the set is what catches a repeated id. Together the
    // two checks demand strictly rising ids.
    std::set<std::int64_t> dailyIds;
    for (const Level& d : pack().dailies)
        dailyIds.insert(d.id);
    EXPECT_EQ(dailyIds.size(), pack().dailies.size());
    EXPECT_TRUE(std::is_sorted(pack().dailies.begin(), pack().dailies.end(),
                               [](const Level& a, const Level& b) { return a.id < b.id; }));
}

TEST_F(PackTest, tutorialTipsComeInOrderOnTheFirstLevelOfTheirMechanic)
{
    const char* const first[] = {"tut1", "tut2", "tut3", "tut4", "tut5"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pack().levels[static_cast<std::size_t>(i)].tutorial.value_or(""), first[i]);
    unsigned seen = 0;
    for (const Level& l : pack().levels) {
        // The mechanics this level has and no earlier one had. With seen 0b0011 and a level of
        // 0b0110, fresh is 0b0100.
        const unsigned fresh = mechanicsOf(l) & ~seen;
        for (int b = 0; b < MECHANIC_COUNT; ++b) {
            const unsigned bit = 1u << b;
            if (fresh & bit) {
                // A level has one tip, so two new mechanics on the same level pass only if
                // tutorialOf gives the same tip for both.
                EXPECT_EQ(l.tutorial.value_or(""), tutorialOf(bit))
                    << "level " << l.id << " first has " << mechanicName(bit);
            }
        }
        // The first five levels carry their fixed tips whether or not they bring a new mechanic,
        // so they are exempt here.
        if (l.tutorial && l.id > 5) {
            EXPECT_NE(fresh, 0u) << "level " << l.id << " has a tip for no new mechanic";
        }
        // Must come after the checks above, or no mechanic would ever count as new.
        seen |= mechanicsOf(l);
    }
    EXPECT_EQ(seen, ALL_MECHANICS);
    for (const Level& d : pack().dailies)
        EXPECT_FALSE(d.tutorial.has_value()) << "daily " << d.id;
}

TEST_F(PackTest, coloursBoardsAndClocksStayInTheirRanges)
{
    for (const auto& [name, l] : all()) {
        EXPECT_TRUE(l->width >= 5 && l->width <= 9 && l->height >= 5 && l->height <= 9) << name;
        for (const BlockDef& b : l->blocks)
            EXPECT_TRUE(b.color >= 0 && b.color <= 7) << name;
        // A gate can list several colours, where a block has one, so each entry is checked.
        for (const GateDef& g : l->gates)
            for (auto c : g.colors)
                EXPECT_TRUE(c >= 0 && c <= 7) << name;
        EXPECT_GT(l->timeLimit, 0) << name;
    }
}

// One chapter of the file, or its dailies: the unit the costly checks run in, so a test runner can
// spread them over its processes.
class PackPart : public PackTest, public ::testing::WithParamInterface<int> {
  protected:
    // One past the last chapter index, so it can't collide with a chapter and fits the same
    // integer range.
    static constexpr int DAILIES = CHAPTER_COUNT;

    // The part's levels with a name for messages.
    std::vector<std::pair<std::string, const Level*>> part() const
    {
        std::vector<std::pair<std::string, const Level*>> out;
        for (const auto& [name, l] : all()) {
            const bool daily = name.starts_with("daily");
            // The name from all() decides what is a daily, so a daily's own chapter value can't
            // place it in a chapter's part.
            if (GetParam() == DAILIES ? daily : !daily && l->chapter == GetParam())
                out.emplace_back(name, l);
        }
        return out;
    }
};

TEST_P(PackPart, everyLevelIsTheSolversOwnShortestSolutionWithinTheHintBudget)
{
    const auto levels = part();
    // Without this, a part that matched no level would pass with nothing checked.
    ASSERT_FALSE(levels.empty());
    for (const auto& [name, l] : levels) {
        const Rules rules(*l);
        const GameState start = rules.initialState(true);
        ASSERT_TRUE(startIsPlayable(*l)) << name;
        const SearchResult r = searchLevel(rules, start, HINT_BUDGET);
        ASSERT_TRUE(r.solved()) << name;
        // The solver's moves are turned into the stored record type so that the two lists can be
        // compared directly. The comparison covers order too: another solution of equal length
        // fails.
        std::vector<MoveRecord> moves;
        for (const Move& m : r.moves)
            moves.push_back(MoveRecord{m.block, m.x, m.y});
        EXPECT_EQ(moves, l->solution) << name;
        EXPECT_EQ(l->par, static_cast<std::int64_t>(l->solution.size())) << name;
    }
}

// Range leaves out its end, so the + 1 is needed to include the dailies' value. Parameter 0 is
// named chapter1, and the last one dailies.
INSTANTIATE_TEST_SUITE_P(EachChapterAndTheDailies, PackPart, ::testing::Range(0, CHAPTER_COUNT + 1),
                         [](const auto& tested) {
                             return tested.param == CHAPTER_COUNT
                                        ? std::string("dailies")
                                        : "chapter" + std::to_string(tested.param + 1);
                         });

TEST_F(PackTest, everyMechanicMattersAndEveryTipIsTrue)
{
    for (const auto& [name, l] : all()) {
        const SolutionFacts f = replayFacts(*l);
        // Stops here on a bad replay, because the checks below build on its facts.
        ASSERT_TRUE(f.legal && f.wins) << name;
        const bool bars = barsMatter(*l, BAR_CHECK_BUDGET);
        // Equality works both ways: a mechanic that is present without mattering fails, and so
        // does one reported as mattering that the level lacks.
        EXPECT_EQ(matteringMechanics(*l, f, bars), mechanicsOf(*l)) << name;
        EXPECT_TRUE(tutorialHolds(*l, f)) << name << " tip " << l->tutorial.value_or("");
    }
}

TEST_F(PackTest, noLevelIsANearCopyOfAnother)
{
    std::map<std::string, std::string> seen;
    for (const auto& [name, l] : all()) {
        // emplace leaves an existing entry in place, so on a repeated signature it->second is the
        // name of the earlier level.
        const auto [it, fresh] = seen.emplace(boardSignature(*l), name);
        EXPECT_TRUE(fresh) << name << " copies " << it->second;
    }
}

// Medians climb from chapter to chapter up to real planning in the last one; every hard level stands
// above the levels on either side; past the first chapter every level needs blocks to make room.
TEST_F(PackTest, difficultyRises)
{
    const auto& lv = pack().levels;
    int previous = 0;
    for (int c = 0; c < CHAPTER_COUNT; ++c) {
        // Equal medians are allowed between neighbouring chapters. After the loop, previous holds
        // the last chapter's median for the check below.
        EXPECT_GE(chapterMedian(c), previous) << "chapter " << c + 1;
        previous = chapterMedian(c);
    }
    EXPECT_GE(previous, 15) << "the last chapter's median par";
    // Index 9 is level 10, and each step of 10 reaches the next hard level. Its par must be
    // strictly above both neighbours.
    for (std::size_t i = 9; i < lv.size(); i += 10) {
        EXPECT_GT(lv[i].par, lv[i - 1].par) << "hard level " << lv[i].id;
        // A hard level that ends the pack has no level after it to compare with.
        if (i + 1 < lv.size()) {
            EXPECT_GT(lv[i].par, lv[i + 1].par) << "hard level " << lv[i].id;
        }
    }
    for (std::size_t i = CHAPTER_SIZE; i < lv.size(); ++i)
        EXPECT_GT(replayFacts(lv[i]).roomMoves, 0) << "level " << lv[i].id << " only slides blocks out";
}

// The daily puzzles sit between the first and the last chapter and mix the mechanics.
TEST_F(PackTest, dailiesAreMiddlingAndMixed)
{
    std::vector<int> pars;
    unsigned seen = 0;
    std::size_t mixed = 0;
    for (const Level& d : pack().dailies) {
        pars.push_back(static_cast<int>(d.par));
        seen |= mechanicsOf(d);
        // Counts a daily as mixed when at least two mechanic bits are set.
        mixed += std::popcount(mechanicsOf(d)) >= 2 ? 1 : 0;
    }
    EXPECT_GT(median(pars), chapterMedian(0));
    EXPECT_LT(median(pars), chapterMedian(CHAPTER_COUNT - 1));
    EXPECT_EQ(seen, ALL_MECHANICS);
    // Doubling avoids the rounding of a division: 7 dailies need 4 mixed ones, where 7 / 2 would
    // let 3 pass.
    EXPECT_GE(mixed * 2, pack().dailies.size());
}

// A part of the file to regenerate: chapter 1, a later chapter and some dailies.
struct Sample {
    // Goes into both the scratch file's name and the test's name, so it must be unique and made of
    // characters that googletest accepts in names.
    const char* name;
    const char* only; // levelkit's selection
    std::size_t levels;
    std::size_t dailies;
};

// googletest finds this overload by argument lookup and uses it to print the parameter, instead of
// dumping the struct's bytes.
void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.only;
}

class RegeneratedSample : public PackTest, public ::testing::WithParamInterface<Sample> {};

// Regenerates the sample and compares its lines with the file's.
TEST_P(RegeneratedSample, givesTheSameBytes)
{
    const Sample& sample = GetParam();
    const std::string out = std::string(SCRATCH_DIR) + "/regenerated_" + sample.name + ".json";
    const std::string command =
        std::string(LEVELKIT_PATH) + " generate --quiet --only " + sample.only + " --out " + out;
    // A failed run stops the test before an output file left from an earlier run could be read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto regenerated = decodeLevelPack(readText(out));
    ASSERT_TRUE(regenerated.has_value());
    std::set<std::string> lines;
    std::istringstream in(s_text);
    // Entries of a JSON array end in a comma except the last, so one trailing comma is cut to make
    // lines comparable wherever they stand.
    for (std::string line; std::getline(in, line);)
        lines.insert(line.substr(0, line.size() - (line.ends_with(",") ? 1 : 0)));
    ASSERT_EQ(regenerated->levels.size(), sample.levels);
    ASSERT_EQ(regenerated->dailies.size(), sample.dailies);
    // Each decoded level is written out again by levelLine and must equal a whole line of the
    // file. Its place in the file isn't checked here.
    for (const Level& l : regenerated->levels)
        EXPECT_TRUE(lines.count(levelLine(l))) << "level " << l.id << " differs";
    for (const Level& d : regenerated->dailies)
        EXPECT_TRUE(lines.count(levelLine(d))) << "daily " << d.id << " differs";
}

INSTANTIATE_TEST_SUITE_P(OfTheFile, RegeneratedSample,
                         ::testing::Values(Sample{"chapter1", "1-30", 30, 0},
                                           Sample{"chapter3", "61-90", 30, 0},
                                           Sample{"dailies", "d1-d8", 0, 8}),
                         [](const auto& tested) { return std::string(tested.param.name); });
