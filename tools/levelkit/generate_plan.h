// The plan of the level file: what each slot (a numbered level or a daily puzzle) must be — its
// chapter, tutorial tip, the mechanics it features, its target par and how much shuffling its
// solution must need. The generator builds to this plan and the pack test checks against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelkit {

// The mechanics a level can feature, as bits.
enum Mechanic : unsigned {
    MECH_LOCK = 1u << 0,
    MECH_ICE = 1u << 1,
    MECH_SHARED = 1u << 2,
    MECH_BAR = 1u << 3,
    MECH_GEN = 1u << 4,
    MECH_FUSE = 1u << 5,
    MECH_TWIN = 1u << 6,
};
constexpr unsigned ALL_MECHANICS = 0x7Fu;
constexpr int MECHANIC_COUNT = 7;
const char* mechanicName(unsigned bit);

constexpr int LEVEL_COUNT = 300;
constexpr int DAILY_COUNT = 365;
constexpr int CHAPTER_SIZE = 30;
constexpr int CHAPTER_COUNT = 10;
constexpr std::int64_t PACK_VERSION = 1;

struct SlotPlan {
    bool daily = false;
    int number = 0; // level id 1..300, or daily number 1..365
    int chapter = 0;
    int position = 0; // 0..29 within the chapter (dailies: 0)
    bool hard = false;
    std::optional<std::string> tutorial;
    unsigned featured = 0; // mechanics the level must have, each mattering
    unsigned allowed = 0;  // mechanics it may add on top
    int parLo = 1;         // target band of par, both included
    int parHi = 1;
    int minRoom = 0; // moves of the solution in which no block leaves, at least
    std::uint64_t seed = 0;
};

// The generator's whole plan: 300 level slots, then 365 daily slots.
std::vector<SlotPlan> packPlan();
// The tutorial key a mechanic's first level carries.
const char* tutorialOf(unsigned mechanic);

} // namespace levelkit
