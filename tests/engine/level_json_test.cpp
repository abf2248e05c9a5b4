/*
 * Checks the three duties of the level format: decoding JSON, encoding it back and naming broken
 * limits. The tables start from the one valid level below and change a single thing, either in the
 * JSON through a pointer or in the decoded Level through a function. Form and limits are kept
 * apart: LevelCheck::formatOnly accepts a pack that is well formed but breaks a limit, while the
 * default check refuses it. In both modes one bad record costs the whole pack, so a caller never
 * gets part of a file.
 */
#include "engine/level_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>

using nlohmann::json;

namespace {

// A small level that uses every record: a 2-cell block with all optionals set, a frozen block,
// a queued block in a fountain, a door, a bar, an off-board wall and a tutorial.
json validLevel()
{
    // Later cases reach into this level by index and expect messages with its numbers, so a change
    // here moves their results. Block 2 has the same position as block 0, which is allowed only
    // because it is queued, and the one fountain lists it. The unknown key shows that extra keys
    // are ignored.
    return json::parse(R"({
      "id": 1, "chapter": 0, "width": 5, "height": 4,
      "walls": [{"x": 4, "y": 0}, {"x": 1000, "y": -5}],
      "blocks": [
        {"cells": [{"x": 0, "y": 0}, {"x": 1, "y": 0}], "color": 2, "x": 0, "y": 1,
         "frozen": false, "queued": false, "lock": 0, "fuse": 3, "twin": 1},
        {"cells": [{"x": 0, "y": 0}], "color": 3, "x": 3, "y": 3, "frozen": true, "queued": false},
        {"cells": [{"x": 0, "y": 0}], "color": 2, "x": 0, "y": 1, "frozen": false, "queued": true}
      ],
      "gates": [{"side": 0, "start": 1, "length": 1, "colors": [2, 20]}],
      "bars": [{"horizontal": true, "fixed": 1, "length": 2, "pos": 2, "lo": 2, "hi": 3, "dir": 1}],
      "gens": [[2]],
      "par": 4, "timeLimit": 60, "hard": false, "tutorial": "twins", "seed": 42,
      "solution": [{"block": 0, "x": 0, "y": 1}],
      "unknownKey": {"ignored": true}
    })");
}

// The level stands in both lists, so a pointer can damage either copy while the other stays sound,
// and the pack must still fail as a whole.
json packOf(const json& level)
{
    return {{"version", 1}, {"levels", json::array({level})}, {"dailies", json::array({level})}};
}

// One change to the valid pack and whether the result still decodes. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct DecodeCase {
    const char* name;
    const char* pointer;       // where the file is changed
    std::optional<json> value; // absent: the key is removed
    bool decodes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise a failing case
// would be shown as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class LevelPackDecoding : public testing::TestWithParam<DecodeCase> {};

// Applies the change to the JSON tree and decodes the text made from it, so the parser is tested
// along with the record readers.
TEST_P(LevelPackDecoding, FailsAsAWholeOrYieldsThePack)
{
    const DecodeCase& c = GetParam();
    json file = packOf(validLevel());
    const json::json_pointer where(c.pointer);
    if (c.value)
        file[where] = *c.value;
    else
        file[where.parent_pointer()].erase(where.back());
    // Only the form is checked, so a change that breaks nothing but a limit cannot pass for a
    // decoding failure.
    const auto pack = decodeLevelPack(file.dump(), LevelCheck::formatOnly);
    EXPECT_EQ(pack.has_value(), c.decodes);
}

const auto U64_MAX = std::numeric_limits<std::uint64_t>::max();

// Optional fields may be null or missing, while a required one may be neither. Numbers go by their
// JSON type, so 4.0 is refused for par although it is whole. The id 2^63 is one more than a signed
// 64-bit integer holds, while its minimum is accepted. Lock takes 0 and 1 and side 0 to 3, and the
// cases stand on both sides of those edges. Version 2 decodes, so the number must be present but
// is not held to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPackDecoding,
    testing::Values(DecodeCase{"untouched", "/version", json(2), true},
                    DecodeCase{"noTutorial", "/levels/0/tutorial", std::nullopt, true},
                    DecodeCase{"nullTutorial", "/levels/0/tutorial", json(nullptr), true},
                    DecodeCase{"nullLock", "/levels/0/blocks/0/lock", json(nullptr), true},
                    DecodeCase{"noFuse", "/levels/0/blocks/0/fuse", std::nullopt, true},
                    DecodeCase{"negativeTwin", "/levels/0/blocks/0/twin", json(-1), true},
                    DecodeCase{"lockVertical", "/levels/0/blocks/0/lock", json(1), true},
                    DecodeCase{"sideBottom", "/levels/0/gates/0/side", json(3), true},
                    DecodeCase{"maxSeed", "/levels/0/seed", json(U64_MAX), true},
                    DecodeCase{"minId", "/levels/0/id", json(std::numeric_limits<std::int64_t>::min()), true},
                    DecodeCase{"noFrozen", "/levels/0/blocks/1/frozen", std::nullopt, false},
                    DecodeCase{"noQueued", "/dailies/0/blocks/2/queued", std::nullopt, false},
                    DecodeCase{"noSolution", "/levels/0/solution", std::nullopt, false},
                    DecodeCase{"noSeed", "/levels/0/seed", std::nullopt, false},
                    DecodeCase{"noDailies", "/dailies", std::nullopt, false},
                    DecodeCase{"noVersion", "/version", std::nullopt, false},
                    DecodeCase{"noCellY", "/levels/0/walls/0/y", std::nullopt, false},
                    DecodeCase{"noGateColors", "/levels/0/gates/0/colors", std::nullopt, false},
                    DecodeCase{"noBarDir", "/levels/0/bars/0/dir", std::nullopt, false},
                    DecodeCase{"noMoveBlock", "/levels/0/solution/0/block", std::nullopt, false},
                    DecodeCase{"nullRequired", "/levels/0/par", json(nullptr), false},
                    DecodeCase{"side4", "/levels/0/gates/0/side", json(4), false},
                    DecodeCase{"sideNegative", "/levels/0/gates/0/side", json(-1), false},
                    DecodeCase{"lock2", "/levels/0/blocks/0/lock", json(2), false},
                    DecodeCase{"negativeSeed", "/levels/0/seed", json(-1), false},
                    DecodeCase{"idBeyondInt64", "/levels/0/id", json(std::uint64_t{1} << 63), false},
                    DecodeCase{"widthAsText", "/levels/0/width", json("5"), false},
                    DecodeCase{"parFractional", "/levels/0/par", json(4.5), false},
                    DecodeCase{"parAsFloat", "/levels/0/par", json(4.0), false},
                    DecodeCase{"hardAsNumber", "/levels/0/hard", json(1), false},
                    DecodeCase{"tutorialAsNumber", "/levels/0/tutorial", json(7), false},
                    DecodeCase{"blocksAsObject", "/levels/0/blocks", json::object(), false},
                    DecodeCase{"gensOfText", "/levels/0/gens/0/0", json("a"), false},
                    DecodeCase{"colourAsBool", "/levels/0/gates/0/colors/0", json(true), false},
                    DecodeCase{"cellAsArray", "/levels/0/blocks/0/cells/0", json::array({0, 0}), false},
                    DecodeCase{"levelAsNumber", "/levels/0", json(3), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LevelPackDecoding, RejectsTextThatIsNotAPackObject)
{
    // "[]" and "null" are valid JSON but no object, and "\xff" is not valid UTF-8. Each must end
    // in nullopt and not in an exception that leaves the decoder.
    for (const char* text : {"", "{", "[]", "null", "{\"version\": 1, \"levels\": []", "\xff"})
        EXPECT_EQ(decodeLevelPack(text), std::nullopt) << text;
}

TEST(LevelPackDecoding, ReadsSeedsBeyondTheSignedRangeExactly)
{
    // The seed is 2^64 - 1, which a double cannot hold: on the way through one it would come out
    // as 2^64. The limits are checked here too, so they allow a level without blocks, with par 0
    // and time limit 0.
    const auto pack = decodeLevelPack(R"({"version": 1, "dailies": [], "levels": [{"id": 1, "chapter": 0,
        "width": 1, "height": 1, "walls": [], "blocks": [], "gates": [], "bars": [], "gens": [], "par": 0,
        "timeLimit": 0, "hard": true, "seed": 18446744073709551615, "solution": []}]})");
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->levels[0].seed, U64_MAX);

    // One more than the largest unsigned 64-bit value. It has to be refused, not wrapped round to
    // 0 or rounded.
    const auto tooBig = R"({"version": 1, "dailies": [], "levels": [{"id": 1, "chapter": 0,
        "width": 1, "height": 1, "walls": [], "blocks": [], "gates": [], "bars": [], "gens": [], "par": 0,
        "timeLimit": 0, "hard": true, "seed": 18446744073709551616, "solution": []}]})";
    EXPECT_EQ(decodeLevelPack(tooBig), std::nullopt);
}

// Builds the same level twice, once with the optional keys set to null and once with them removed,
// and expects equal results.
TEST(LevelPackDecoding, NullOptionalsDecodeLikeMissingOnes)
{
    json withNulls = validLevel();
    json without = validLevel();
    for (const char* key : {"lock", "fuse", "twin"}) {
        withNulls["blocks"][0][key] = nullptr;
        without["blocks"][0].erase(key);
    }
    withNulls["tutorial"] = nullptr;
    without.erase("tutorial");

    const auto a = levelFromJson(withNulls);
    const auto b = levelFromJson(without);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // Equality alone would also hold if both levels had the same wrong values, so this makes sure
    // the fields are really empty.
    EXPECT_FALSE(a->blocks[0].lock || a->blocks[0].fuse || a->blocks[0].twin || a->tutorial);
}

// Compares the decoded values with the literals in the valid level, which ties the numeric codes
// to their enumerators: lock 0 is horizontal and side 0 is left.
TEST(LevelPackDecoding, ReadsEveryField)
{
    const auto level = levelFromJson(validLevel());
    ASSERT_TRUE(level.has_value());
    const BlockDef& first = level->blocks[0];
    EXPECT_EQ(first.cells, (std::vector<Cell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(first.lock, Axis::horizontal);
    EXPECT_EQ(first.fuse, 3);
    EXPECT_EQ(first.twin, 1);
    EXPECT_TRUE(level->blocks[1].frozen);
    EXPECT_TRUE(level->blocks[2].queued);
    EXPECT_EQ(level->gates[0], (GateDef{Side::left, 1, 1, {2, 20}}));
    // The values follow the order of BarDef's members, which is also the order of the keys in the
    // JSON: horizontal, fixed, length, pos, lo, hi, dir.
    EXPECT_EQ(level->bars[0], (BarDef{true, 1, 2, 2, 2, 3, 1}));
    EXPECT_EQ(level->gens, (std::vector<std::vector<std::int64_t>>{{2}}));
    EXPECT_EQ(level->tutorial, "twins");
    EXPECT_EQ(level->seed, 42u);
    EXPECT_EQ(level->solution, (std::vector<MoveRecord>{{0, 0, 1}}));
}

// The pack holds the full level and a bare one, so fields that are set and fields that are absent
// both pass through the encoder, in the levels as well as in the dailies.
TEST(LevelPackEncoding, RoundTripsExactlyAndLeavesAbsentOptionalsOut)
{
    auto level = levelFromJson(validLevel());
    ASSERT_TRUE(level.has_value());
    Level bare = *level;
    // The negative id, the largest seed and the negative fuse must all come back unchanged,
    // neither clamped nor taken for absent.
    bare.id = -7;
    bare.seed = U64_MAX;
    bare.tutorial.reset();
    bare.blocks[0].lock.reset();
    bare.blocks[0].fuse = -4;
    bare.blocks[0].twin.reset();
    const LevelPack pack{3, {*level, bare}, {bare}};

    const std::string text = encodeLevelPack(pack);
    // Decoding uses the default check, so both levels have to keep the limits as well as match.
    EXPECT_EQ(decodeLevelPack(text), pack);
    // No text in the fixture contains "null", so a hit could only come from an absent optional
    // written out.
    EXPECT_EQ(text.find("null"), std::string::npos);
    // The seed must appear in the text as a plain integer with all its digits, not in
    // floating-point form.
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos);

    const json encoded = toJson(bare);
    EXPECT_FALSE(encoded.contains("tutorial"));
    EXPECT_FALSE(encoded["blocks"][0].contains("lock"));
    EXPECT_FALSE(encoded["blocks"][0].contains("twin"));
    EXPECT_EQ(encoded["blocks"][0]["fuse"], -4);
}

// --- Limits -------------------------------------------------------------------------------------

Level baseLevel()
{
    // Dereferenced without a test, so the valid level has to decode; ReadsEveryField reports it
    // properly when it does not.
    return *levelFromJson(validLevel());
}

// The ground for the table below: if the unchanged level had a problem of its own, the cases that
// expect none would fail for a reason that has nothing to do with their change.
TEST(LevelLimits, TheFixtureLevelHolds)
{
    EXPECT_EQ(levelProblems(baseLevel()), std::vector<std::string>{});
}

// One change to the base level and the exact message it must cause. The text is compared in full,
// so rewording a message means changing its case here.
struct LimitCase {
    const char* name;
    std::function<void(Level&)> change;
    const char* problem; // empty: the changed level still holds
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LevelLimitsCheck : public testing::TestWithParam<LimitCase> {};

// A case with an expected message is checked twice, directly on the Level and then through an
// encoded pack. A case without one must yield no problems at all and ends early.
TEST_P(LevelLimitsCheck, NamesWhatIsWrong)
{
    Level level = baseLevel();
    GetParam().change(level);
    const auto problems = levelProblems(level);
    const std::string expected = GetParam().problem;
    if (expected.empty()) {
        EXPECT_EQ(problems, std::vector<std::string>{});
        return;
    }
    // The message only has to be among those found, since one change can break several limits:
    // with width 0 the blocks no longer fit on the board either.
    EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
        << "got: " << testing::PrintToString(problems);
    // The broken level goes in as a daily beside a sound level, which shows that dailies are
    // checked too and that one of them sinks the pack.
    EXPECT_EQ(decodeLevelPack(encodeLevelPack({1, {baseLevel()}, {level}})), std::nullopt);
    // The same pack passes when only its form is checked, so the refusal above comes from the
    // limits and not from the encoding.
    EXPECT_TRUE(decodeLevelPack(encodeLevelPack({1, {baseLevel()}, {level}}), LevelCheck::formatOnly));
}

constexpr auto I64_MAX = std::numeric_limits<std::int64_t>::max();
constexpr auto I64_MIN = std::numeric_limits<std::int64_t>::min();

// Raises the block count without breaking another rule, since queued blocks may share a position
// and need not be listed by a fountain. A level that already has enough blocks is left as it is.
Level& withBlocks(Level& l, std::size_t count)
{
    while (l.blocks.size() < count)
        l.blocks.push_back(l.blocks[2]); // more queued copies, waiting nowhere
    return l;
}

// Many limits are tried on both sides of their edge: 16 blocks hold and 17 do not, 128 doors hold
// and 129 do not. The extreme 64-bit values make sure that a range is tested before any sum is
// formed from it, which could overflow. A negative twin means none, so -5 holds, while 3 is one
// past the last block. The range of dir is symmetric, so every allowed value can be negated within
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLimitsCheck,
    testing::Values(
        LimitCase{"zeroWidth", [](Level& l) { l.width = 0; }, "board width 0 is outside 1..127"},
        LimitCase{"tallBoard", [](Level& l) { l.height = 128; }, "board height 128 is outside 1..127"},
        LimitCase{"hugeBoard", [](Level& l) { l.width = I64_MAX; },
                  "board width 9223372036854775807 is outside 1..127"},
        LimitCase{"sixteenBlocks", [](Level& l) { withBlocks(l, 16); }, ""},
        LimitCase{"seventeenBlocks", [](Level& l) { withBlocks(l, 17); }, "17 blocks, at most 16"},
        LimitCase{"fiveBars", [](Level& l) { l.bars.resize(5); }, "5 bars, at most 4"},
        LimitCase{"fiveFountains", [](Level& l) { l.gens.resize(5); }, "5 fountains, at most 4"},
        LimitCase{"doorsTheExitTableHolds", [](Level& l) { l.gates.resize(128, l.gates[0]); }, ""},
        LimitCase{"moreDoorsThanTheExitTableHolds", [](Level& l) { l.gates.resize(129, l.gates[0]); },
                  "129 doors, at most 128"},
        LimitCase{"parAtItsLimit", [](Level& l) { l.par = 9999; }, ""},
        LimitCase{"parOverflowingTheMoveLimit", [](Level& l) { l.par = std::int64_t(1) << 30; },
                  "par 1073741824 is outside 0..9999"},
        LimitCase{"negativePar", [](Level& l) { l.par = -1; }, "par -1 is outside 0..9999"},
        LimitCase{"colourTooHigh", [](Level& l) { l.blocks[1].color = 65536; },
                  "block 1 colour 65536 is outside 0..65535"},
        LimitCase{"colourNegative", [](Level& l) { l.blocks[1].color = -1; },
                  "block 1 colour -1 is outside 0..65535"},
        LimitCase{"highestColour", [](Level& l) { l.blocks[1].color = 65535; }, ""},
        LimitCase{"negativeOffset",
                  [](Level& l) {
                      // Offsets count from the block's anchor to the right and down, so none may
                      // be negative.
                      l.blocks[0].cells[1] = {-1, 0};
                  },
                  "block 0 cell offset (-1,0) is outside 0..127"},
        LimitCase{"hugeOffset",
                  [](Level& l) {
                      // Adding the anchor to this offset could overflow, so the offset has to be
                      // judged by itself.
                      l.blocks[0].cells[1] = {I64_MAX, 0};
                  },
                  "block 0 cell offset (9223372036854775807,0) is outside 0..127"},
        LimitCase{"pastRightEdge", [](Level& l) { l.blocks[0].x = 4; },
                  "block 0 at (4,1) does not fit on the board"},
        LimitCase{"pastBottomEdge", [](Level& l) { l.blocks[1].y = 4; },
                  "block 1 at (3,4) does not fit on the board"},
        LimitCase{"farNegativeAnchor", [](Level& l) { l.blocks[1].x = I64_MIN; },
                  "block 1 at (-9223372036854775808,3) does not fit on the board"},
        LimitCase{"queuedOffBoard", [](Level& l) { l.blocks[2].y = -1; },
                  "block 2 released at (0,-1) does not fit on the board"},
        LimitCase{"overlap",
                  [](Level& l) {
                      // Block 0 covers (0,1) and (1,1), so the single cell of block 1 lands on its
                      // second cell.
                      l.blocks[1].x = 1;
                      l.blocks[1].y = 1;
                  },
                  "block 1 overlaps block 0 at (1,1)"},
        LimitCase{"onWall",
                  [](Level& l) {
                      // The fixture has a wall at (4,0), inside its board of 5 by 4.
                      l.blocks[1].x = 4;
                      l.blocks[1].y = 0;
                  },
                  "block 1 stands on a wall at (4,0)"},
        LimitCase{"queuedUnderABlock", [](Level& l) { l.blocks[2].x = 1; }, ""},
        LimitCase{"ownTwin", [](Level& l) { l.blocks[0].twin = 0; }, "block 0 names itself as its twin"},
        LimitCase{"twinNoBlock", [](Level& l) { l.blocks[0].twin = 3; },
                  "block 0 names twin 3, which is not a block"},
        LimitCase{"noTwin", [](Level& l) { l.blocks[0].twin = -5; }, ""},
        LimitCase{"entryNoBlock", [](Level& l) { l.gens[0].push_back(7); },
                  "fountain 0 lists 7, which is not a block"},
        LimitCase{"entryNegative", [](Level& l) { l.gens[0].push_back(-1); },
                  "fountain 0 lists -1, which is not a block"},
        LimitCase{"entryNotQueued", [](Level& l) { l.gens[0].push_back(1); },
                  "fountain 0 lists block 1, which is not queued"},
        LimitCase{"queuedTwice", [](Level& l) { l.gens.push_back({2}); },
                  "fountain 1 lists block 2, which waits elsewhere already"},
        LimitCase{"doorColour", [](Level& l) { l.gates[0].colors.push_back(70000); },
                  "door 0 colour 70000 is outside 0..65535"},
        LimitCase{"doorNegativeLength", [](Level& l) { l.gates[0].length = -1; },
                  "door 0 length -1 is negative"},
        LimitCase{"doorStart", [](Level& l) { l.gates[0].start = 200; },
                  "door 0 start 200 is outside -128..127"},
        LimitCase{"doorSpan",
                  [](Level& l) {
                      // The door would cover 100 to 128, one square past 127, although start and
                      // length are each in range.
                      l.gates[0].start = 100;
                      l.gates[0].length = 29;
                  },
                  "door 0 length 29 reaches beyond 127"},
        LimitCase{"doorSpanToTheEdge",
                  [](Level& l) {
                      // One shorter than the case above: the last square is 100 + 28 - 1 = 127,
                      // which is still allowed.
                      l.gates[0].start = 100;
                      l.gates[0].length = 28;
                  },
                  ""},
        LimitCase{"barFixed", [](Level& l) { l.bars[0].fixed = -129; },
                  "bar 0 fixed -129 is outside -128..127"},
        LimitCase{"barPos", [](Level& l) { l.bars[0].pos = 128; }, "bar 0 pos 128 is outside -128..127"},
        LimitCase{"barLo", [](Level& l) { l.bars[0].lo = I64_MIN; },
                  "bar 0 lo -9223372036854775808 is outside -128..127"},
        LimitCase{"barHi", [](Level& l) { l.bars[0].hi = 300; }, "bar 0 hi 300 is outside -128..127"},
        LimitCase{"barDirUnturnable", [](Level& l) { l.bars[0].dir = -128; },
                  "bar 0 dir -128 is outside -127..127"},
        LimitCase{"barLength", [](Level& l) { l.bars[0].length = 128; },
                  "bar 0 length 128 reaches beyond 127"},
        LimitCase{"barNegativeLength", [](Level& l) { l.bars[0].length = -2; },
                  "bar 0 length -2 is negative"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
