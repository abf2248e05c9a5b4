// The saved record of a block-placing game: exact round trips, optional keys, and damaged records
// that must read as no saved game.
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {

// Plays up to four chosen moves on level 4, giving a record with a partly used tray and changed
// counters. Nothing here is random beyond the level's seed, so two calls return equal games, which
// the unknown-keys test relies on.
EndlessGame playedAdventure()
{
    EndlessGame g = EndlessGame::newAdventure(AdventureLevel::generate(4));
    for (int i = 0; i < 4 && !g.over; ++i) {
        const auto m = bestMove(g);
        g.place(m->slot, m->x, m->y);
    }
    return g;
}

// A record at the edges of what is allowed: the largest unsigned 64-bit seed, a negative day and
// an empty middle slot. Slot 0 keeps its piece because the damage cases reach into its cells and
// colour.
json validRecord()
{
    EndlessGame g = EndlessGame::newGame(0xFFFFFFFFFFFFFFFFull, -3);
    g.tray[1].reset();
    g.score = 120;
    return toJson(g);
}

} // namespace

TEST(EndlessRecord, RoundTripsGamesExactly)
{
    EndlessGame daily = EndlessGame::newGame(5, 400);
    // This value fits neither a signed 64-bit integer nor a double exactly. It survives only if
    // rng is written and read as an unsigned integer, which the search for its digits in the text
    // confirms.
    daily.rng = 0xFFFFFFFFFFFFFFFFull;
    daily.tray[2].reset();
    for (const EndlessGame& g : {daily, playedAdventure(), EndlessGame::newGame(0)}) {
        const auto back = decodeEndlessGame(encodeEndlessGame(g));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, g);
    }
    EXPECT_NE(encodeEndlessGame(daily).find("\"rng\":18446744073709551615"), std::string::npos);
}

TEST(EndlessRecord, WritesOptionalKeysOnlyWhenPresentAndEmptySlotsAsNull)
{
    EndlessGame classic = EndlessGame::newGame(11);
    classic.tray[0].reset();
    const json j = json::parse(encodeEndlessGame(classic));
    EXPECT_FALSE(j.contains("daily"));
    EXPECT_FALSE(j.contains("adv"));
    // An empty slot is written as null rather than left out, so the other pieces keep their slot
    // numbers and the list keeps the three entries that decoding requires.
    EXPECT_TRUE(j["tray"][0].is_null());
    EXPECT_TRUE(j["tray"][1].is_object());
    const auto back = decodeEndlessGame(j.dump());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->daily);
    EXPECT_FALSE(back->adv);
    EXPECT_FALSE(back->tray[0]);
}

TEST(EndlessRecord, IgnoresUnknownKeysAtEveryLevel)
{
    json j = toJson(playedAdventure());
    j["future"] = 1;
    j["adv"]["note"] = "x";
    for (json& slot : j["tray"]) {
        // A slot whose piece has been used is null and cannot take extra keys, so only the pieces
        // still there are extended.
        if (slot.is_object()) {
            slot["glow"] = true;
            slot["cells"][0]["z"] = 3;
        }
    }
    const auto back = decodeEndlessGame(j.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, playedAdventure());
}

// A null day or adventure means the same as a missing key. A value of the wrong type, such as a
// day given as text, makes the whole record unreadable instead.
TEST(EndlessRecord, ReadsNullOptionalsAsAbsent)
{
    json j = validRecord();
    j["daily"] = nullptr;
    j["adv"] = nullptr;
    const auto back = decodeEndlessGame(j.dump());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->daily);
    EXPECT_FALSE(back->adv);
}

TEST(EndlessRecord, RefusesDamagedRecords)
{
    // The undamaged record must decode first, otherwise each refusal below could come from the
    // base record and not from its damage.
    ASSERT_TRUE(decodeEndlessGame(validRecord().dump()));
    // This state agrees with what level 1 starts from, so an adventure case is refused for the one
    // field it then changes.
    const json adv = toJson(AdventureState{1, AdventureGoal::gems, 3, 10, {9, 10, 44}, 3, false});
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
    };
    // Numbers are held to type as well as range: 120.0 is refused as a score although it equals
    // 120, and 1e19 as rng although it would fit in 64 unsigned bits. A grid has exactly 64 cells
    // with values from -1 to 6. Other cases break agreement between fields, such as a kind that is
    // not the level's, or a won game that is not over.
    const std::vector<Case> cases{
        {"missing grid", [](json& j) { j.erase("grid"); }},
        {"missing rng", [](json& j) { j.erase("rng"); }},
        {"missing over", [](json& j) { j.erase("over"); }},
        {"grid of 63", [](json& j) { j["grid"].erase(0); }},
        {"grid of 65", [](json& j) { j["grid"].push_back(-1); }},
        {"colour 7", [](json& j) { j["grid"][5] = 7; }},
        {"colour -2", [](json& j) { j["grid"][5] = -2; }},
        {"colour as text", [](json& j) { j["grid"][5] = "1"; }},
        {"colour 1.5", [](json& j) { j["grid"][5] = 1.5; }},
        {"tray of 2", [](json& j) { j["tray"].erase(0); }},
        {"tray of 4", [](json& j) { j["tray"].push_back(nullptr); }},
        {"tray not a list", [](json& j) { j["tray"] = json::object(); }},
        {"piece cell at x 5", [](json& j) { j["tray"][0]["cells"][0]["x"] = 5; }},
        {"piece cell at y -1", [](json& j) { j["tray"][0]["cells"][0]["y"] = -1; }},
        {"piece cell twice", [](json& j) { j["tray"][0]["cells"].push_back(j["tray"][0]["cells"][0]); }},
        {"piece without cells", [](json& j) { j["tray"][0]["cells"] = json::array(); }},
        {"piece colour 9", [](json& j) { j["tray"][0]["color"] = 9; }},
        {"piece without colour", [](json& j) { j["tray"][0].erase("color"); }},
        {"piece as number", [](json& j) { j["tray"][0] = 4; }},
        {"negative score", [](json& j) { j["score"] = -1; }},
        {"huge moves", [](json& j) { j["moves"] = 0x7FFFFFFFFFFFFFFFll; }},
        {"score as float", [](json& j) { j["score"] = 120.0; }},
        {"combo as bool", [](json& j) { j["combo"] = true; }},
        {"over as number", [](json& j) { j["over"] = 1; }},
        {"negative rng", [](json& j) { j["rng"] = -1; }},
        {"rng as float", [](json& j) { j["rng"] = 1e19; }},
        {"daily as text", [](json& j) { j["daily"] = "3"; }},
        {"adventure goal text", [&](json& j) { j["adv"] = adv, j["adv"]["kind"] = "stars"; }},
        {"adventure kind not the level's", [&](json& j) { j["adv"] = adv, j["adv"]["kind"] = "lines"; }},
        {"adventure level 31", [&](json& j) { j["adv"] = adv, j["adv"]["level"] = 31; }},
        {"gem off the board", [&](json& j) { j["adv"] = adv, j["adv"]["gems"][2] = 64; }},
        {"gems out of order",
         [&](json& j) {
             // Both cells are on the board and two is within the total of three, so only the
             // descending order is wrong.
             j["adv"] = adv, j["adv"]["gems"] = {10, 9};
         }},
        {"more gems than the level had", [&](json& j) { j["adv"] = adv, j["adv"]["totalGems"] = 2; }},
        {"won but playing", [&](json& j) { j["adv"] = adv, j["adv"]["won"] = true; }},
        {"adventure missing limit", [&](json& j) { j["adv"] = adv, j["adv"].erase("limit"); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh record, so one case's damage does not carry into the next.
        json j = validRecord();
        c.damage(j);
        EXPECT_FALSE(decodeEndlessGame(j.dump())) << c.what;
    }
}

TEST(EndlessRecord, RefusesBytesThatAreNotARecord)
{
    // The list covers empty and cut-off text, valid JSON that is not an object, and 100000 open
    // brackets, where deep nesting must end in a refusal and not in a crash.
    for (const std::string& bytes :
         std::vector<std::string>{"", "{", "null", "[]", "42", "\"grid\"", std::string(100000, '[')})
        EXPECT_FALSE(decodeEndlessGame(bytes)) << bytes.substr(0, 10);
}

namespace {

// Every value slot of a JSON tree, by pointer, for damaging one at random.
void collectSlots(json& j, std::vector<json*>& out)
{
    // Containers are listed as well as their children, so a hit can replace a whole piece, the
    // tray or the entire record. The pointers hold only until the tree is next changed.
    out.push_back(&j);
    if (j.is_structured()) {
        for (json& child : j)
            collectSlots(child, out);
    }
}

} // namespace

TEST(EndlessRecord, AnyDamageEitherFailsOrGivesAPlayableGame)
{
    // The values sit on or beyond limits the decoder checks, such as 63 and 64 for the last cell
    // and the first index past it, together with floats, integer extremes and wrong types.
    const json nasty[] = {-1,
                          0,
                          5,
                          7,
                          63,
                          64,
                          1e300,
                          -1e300,
                          json(std::numeric_limits<std::int64_t>::min()),
                          json(std::numeric_limits<std::uint64_t>::max()),
                          json(MAX_STORED_COUNT),
                          "x",
                          nullptr,
                          json::array(),
                          json::object(),
                          true};
    const json original = toJson(playedAdventure());
    // The fixed seed repeats the same 3000 rounds on each run, so a failure can be reproduced.
    SplitMix64 rng{2024};
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        json j = original;
        for (int hits = 1 + static_cast<int>(rng.below(3)); hits > 0; --hits) {
            // The list is rebuilt for every hit, because overwriting a container destroys its
            // children and would leave earlier pointers to them dangling.
            std::vector<json*> slots;
            collectSlots(j, slots);
            *slots[rng.below(slots.size())] = nasty[rng.below(std::size(nasty))];
        }
        auto game = decodeEndlessGame(j.dump());
        if (!game)
            continue;
        ++decoded;
        // A decoded game saves back to itself and survives every operation.
        ASSERT_EQ(decodeEndlessGame(encodeEndlessGame(*game)), game);
        // A decoded game may be over or have no piece that fits, so here the chooser may return no
        // move.
        if (const auto m = bestMove(*game))
            game->place(m->slot, m->x, m->y);
        game->smash(3, 3);
        game->clearColor(4, 4);
        // Revive does nothing while a game is running, so the game is marked as over to let the
        // call get as far as the other conditions allow.
        game->over = true;
        game->revive();
        EXPECT_FALSE(encodeEndlessGame(*game).empty());
    }
    // The lower bound guards the test itself: if nearly every damaged record were refused, the
    // operations above would hardly run.
    EXPECT_GT(decoded, 100) << "some damage is harmless, such as a changed score";
}

// All six counters start at the largest value a record may hold. Placing must stop them there,
// because a counter one higher would be refused when read back and the saved game would be lost.
// Score and moves stay exactly at the limit, while the combo may still fall back to 0.
TEST(EndlessRecord, AGameAtTheCounterLimitStillSavesARecordThatReadsBack)
{
    EndlessGame game = EndlessGame::newGame(7);
    for (std::int64_t* counter :
         {&game.score, &game.moves, &game.lines, &game.combo, &game.dry, &game.bestCombo})
        *counter = MAX_STORED_COUNT;
    auto loaded = decodeEndlessGame(encodeEndlessGame(game));
    ASSERT_TRUE(loaded);
    // Every placement a move chooser finds, until the run ends or enough have been played.
    for (int turn = 0; turn < 40 && !loaded->over; ++turn) {
        const auto move = bestMove(*loaded);
        ASSERT_TRUE(move);
        ASSERT_TRUE(loaded->place(move->slot, move->x, move->y));
        const auto again = decodeEndlessGame(encodeEndlessGame(*loaded));
        ASSERT_TRUE(again) << "turn " << turn;
        EXPECT_EQ(again->score, MAX_STORED_COUNT);
        EXPECT_EQ(again->moves, MAX_STORED_COUNT);
        EXPECT_LE(again->lines, MAX_STORED_COUNT);
        // Play continues from the decoded copy, so each turn also shows that a reloaded game can
        // be played on and saved again.
        loaded = again;
    }
}
