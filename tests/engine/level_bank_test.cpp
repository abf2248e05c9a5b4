/*
 * Checks how a bank orders its levels, picks a daily and finds its file on disk. The bank is built
 * either straight from vectors of one-cell levels or by LevelBank::load, which is given scratch
 * folders in search order. For loading, both the levels that arrive and the lines written to the
 * log are compared, since a refused file shows only there. The closing tests cover the folder list
 * and the file lookup by themselves.
 */
#include "engine/level_bank.h"
#include "engine/level_json.h"
#include "engine/resource_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A one-cell board without blocks: the smallest level that keeps every limit.
Level tinyLevel(std::int64_t id, std::int64_t chapter = 0)
{
    Level level;
    level.id = id;
    // The chapter serves as a tag that tells levels apart where their ids are equal or get
    // replaced.
    level.chapter = chapter;
    level.width = 1;
    level.height = 1;
    return level;
}

std::vector<std::int64_t> ids(const std::vector<Level>& levels)
{
    std::vector<std::int64_t> out;
    for (const Level& l : levels)
        out.push_back(l.id);
    return out;
}

TEST(LevelBank, SortsByIdKeepingTheFileOrderOfEqualIds)
{
    // The two levels with id 1 differ only in chapter. The one given first must stay in front, so
    // the sort has to be stable.
    const LevelBank bank({tinyLevel(3), tinyLevel(1, 10), tinyLevel(2), tinyLevel(1, 20)},
                         {tinyLevel(9), tinyLevel(-4)});
    EXPECT_EQ(ids(bank.levels()), (std::vector<std::int64_t>{1, 1, 2, 3}));
    EXPECT_EQ(bank.levels()[0].chapter, 10);
    EXPECT_EQ(bank.levels()[1].chapter, 20);
    EXPECT_EQ(ids(bank.dailies()), (std::vector<std::int64_t>{-4, 9}));
}

// The day is taken modulo the pool size, rounding down: with five dailies, day 7 gives index 2 and
// day -6 gives index 4. A plain % would give -1 for day -6, which is no index.
TEST(LevelBank, DailyWrapsAroundThePoolAndTakesTheDayAsId)
{
    std::vector<Level> pool;
    for (std::int64_t i = 0; i < 5; ++i)
        pool.push_back(tinyLevel(i + 100, i));
    // The ids 100 to 104 are in order already, so after sorting each chapter still equals its
    // index in the pool.
    const LevelBank bank({}, pool);

    struct Case {
        std::int64_t day;
        std::int64_t chapter; // tells which daily was chosen
    };
    for (const Case c :
         {Case{0, 0}, Case{7, 2}, Case{-1, 4}, Case{-5, 0}, Case{-6, 4}, Case{4, 4}, Case{5, 0}}) {
        const auto daily = bank.daily(c.day);
        ASSERT_TRUE(daily.has_value()) << c.day;
        EXPECT_EQ(daily->chapter, c.chapter) << c.day;
        EXPECT_EQ(daily->id, 9000 + c.day) << c.day;
    }
    EXPECT_EQ(bank.dailies()[0].id, 100); // the stored pool keeps its own ids
}

// An empty pool has to be caught before the modulo, which would otherwise divide by zero.
TEST(LevelBank, NoDailiesMeansNoDailyOnAnyDay)
{
    const LevelBank bank({tinyLevel(1)}, {});
    for (const std::int64_t day : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{365},
                                   std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(bank.daily(day), std::nullopt) << day;
}

// Scratch folders under the system's temporary directory, removed afterwards.
class ScratchFolders : public testing::Test {
  protected:
    void SetUp() override
    {
        std::random_device random;
        // The random suffix keeps test runs going on at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("corvandelle-bank-" + std::to_string(random()));
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Without text the folder is made but holds no levels.json, which is a different case from an
    // empty file.
    fs::path folder(const std::string& name, const std::optional<std::string>& levelsJson)
    {
        const fs::path dir = m_root / name;
        fs::create_directories(dir);
        if (levelsJson)
            std::ofstream(dir / "levels.json", std::ios::binary) << *levelsJson;
        return dir;
    }

    fs::path m_root;
};

std::string packText(std::int64_t firstId)
{
    // The levels are written in falling order, so reading them back rising shows that a loaded
    // bank is sorted too. For 10 the file holds levels 11 and 10 and daily 60.
    return encodeLevelPack({1, {tinyLevel(firstId + 1), tinyLevel(firstId)}, {tinyLevel(firstId + 50)}});
}

// The lines a load wrote, one per entry.
std::vector<std::string> lines(const std::ostringstream& log)
{
    std::vector<std::string> out;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(ScratchFolders, FirstReadableDecodableFileWinsAndEachFileThatCannotBeUsedIsToldOnce)
{
    Level outOfLimits = tinyLevel(1);
    // Width 0 can still be encoded, so this file parses well and fails only on the limits.
    outOfLimits.width = 0;
    const fs::path levelsAsFolder = folder("dir", std::nullopt);
    // Something named levels.json exists here, but it is a folder and cannot be read as a file.
    fs::create_directories(levelsAsFolder / "levels.json");

    std::ostringstream log;
    // The order of the folders matters: each unusable one stands before "good", and "later" holds
    // ids from 20 on that would show up if the search went past the first good file.
    const LevelBank bank = LevelBank::load({m_root / "missing", folder("none", std::nullopt),
                                            folder("broken", "{\"version\": 1"), levelsAsFolder,
                                            folder("limits", encodeLevelPack({1, {outOfLimits}, {}})),
                                            folder("good", packText(10)), folder("later", packText(20))},
                                           log);
    EXPECT_EQ(ids(bank.levels()), (std::vector<std::int64_t>{10, 11}));
    EXPECT_EQ(ids(bank.dailies()), (std::vector<std::int64_t>{60}));
    // A folder without the file is no fault; the others are named, each on its own line.
    EXPECT_EQ(lines(log),
              (std::vector<std::string>{
                  (m_root / "broken/levels.json").string() + ": is not a level file this version can read",
                  (m_root / "dir/levels.json").string() + ": is not a regular file",
                  (m_root / "limits/levels.json").string() + ": is not a level file this version can read"}));
}

TEST_F(ScratchFolders, NoGoodFileGivesAnEmptyBankAndSaysSo)
{
    std::ostringstream log;
    const LevelBank bank =
        LevelBank::load({folder("none", std::nullopt), folder("empty", ""),
                         folder("wrongType", R"({"version": "1", "levels": [], "dailies": []})")},
                        log);
    EXPECT_TRUE(bank.levels().empty());
    EXPECT_TRUE(bank.dailies().empty());
    EXPECT_EQ(bank.daily(0), std::nullopt);
    // One line for each of the two bad files. The folder without a file adds none.
    EXPECT_EQ(lines(log).size(), 2u);

    // When no folder has the file at all, a single line lists every folder searched, so that an
    // empty bank is never silent.
    std::ostringstream nothing;
    EXPECT_TRUE(
        LevelBank::load({folder("none", std::nullopt), m_root / "missing"}, nothing).levels().empty());
    EXPECT_EQ(lines(nothing),
              (std::vector<std::string>{"levels.json: no level file in " + (m_root / "none").string() + ' ' +
                                        (m_root / "missing").string()}));
}

// A file of a million levels kept the game from opening for half a minute: the file's size and its
// counts are bounded, far above the shipped file's, and a file past them counts as no level file.
TEST_F(ScratchFolders, ALevelFilePastItsBoundsIsNotRead)
{
    // Encodes a pack with the given numbers of one-cell levels and dailies, numbered from 0.
    const auto pack = [](std::size_t levels, std::size_t dailies) {
        LevelPack p{1, {}, {}};
        for (std::size_t i = 0; i < levels; ++i)
            p.levels.push_back(tinyLevel(std::int64_t(i)));
        for (std::size_t i = 0; i < dailies; ++i)
            p.dailies.push_back(tinyLevel(std::int64_t(i)));
        return encodeLevelPack(p);
    };
    std::string padded = pack(2, 1);
    // JSON allows spaces after the value, so only the size, one byte over the bound, can get this
    // file refused.
    padded.resize(LevelBank::MAX_FILE_BYTES + 1, ' '); // still a sound level file
    const struct {
        const char* name;
        std::string text;
        std::size_t levels; // loaded; 0 when the file is refused
    } cases[] = {
        {"at every bound", pack(LevelBank::MAX_LEVELS, LevelBank::MAX_DAILIES), LevelBank::MAX_LEVELS},
        {"larger than the size bound", padded, 0},
        {"more levels", pack(LevelBank::MAX_LEVELS + 1, 1), 0},
        {"more dailies", pack(1, LevelBank::MAX_DAILIES + 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream log;
        const fs::path dir = folder(c.name, c.text);
        const LevelBank bank = LevelBank::load({dir}, log);
        EXPECT_EQ(bank.levels().size(), c.levels);
        // An assertion rather than an expectation, because the first line is read below and must
        // exist.
        ASSERT_EQ(lines(log).size(), c.levels == 0 ? 1u : 0u);
        if (c.levels == 0) {
            // Searching backwards from position 0 matches only at the start, so the line must
            // begin with the path while the reason stays open.
            EXPECT_EQ(lines(log)[0].rfind((dir / "levels.json").string() + ": ", 0), 0u) << lines(log)[0];
        }
    }
}

TEST_F(ScratchFolders, FindResourceTakesTheFirstFolderHoldingTheFile)
{
    const fs::path a = folder("a", std::nullopt);
    const fs::path b = folder("b", "{}");
    const fs::path c = folder("c", "{}");
    fs::create_directories(a / "levels.json"); // a folder of that name is no resource
    // The missing folder and the one where the name is a folder are passed over, and b wins over c
    // by its place in the list.
    EXPECT_EQ(findResource("levels.json", {m_root / "missing", a, b, c}), b / "levels.json");
    EXPECT_EQ(findResource("other.png", {a, b, c}), std::nullopt);
}

TEST(ResourceFolders, StartNextToTheExecutableAndEndInTheSourceTree)
{
    const auto folders = resourceFolders();
    ASSERT_GE(folders.size(), 2u);
    // This reads the running program's path from /proc, so the test needs Linux.
    EXPECT_EQ(folders[0], fs::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(folders[1], folders[0] / "resources");
    // Only the two first folders and the last are fixed; others may stand between them.
    EXPECT_EQ(folders.back(), fs::path(CORVANDELLE_SOURCE_DIR) / "resources");
}

} // namespace
