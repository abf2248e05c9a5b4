// The plan of the level file: chapters teach one mechanic each (the first level of a mechanic carries
// its tip), later chapters mix them, and the target par climbs through every chapter in three steps
// of ten, each ending on a hard level followed by a breather.
#include "tools/levelkit/generate_plan.h"

#include "tools/levelkit/generate_rng.h"

#include <algorithm>

namespace levelkit {
namespace {

constexpr std::uint64_t PACK_SEED = 0x436F7276616E6465ull;

// What each chapter introduces, by chapter index (0: nothing, the plain rules).
constexpr unsigned CHAPTER_MECHANIC[CHAPTER_COUNT] = {
    0, MECH_TWIN, MECH_LOCK, MECH_ICE, MECH_SHARED | MECH_BAR, MECH_GEN, MECH_FUSE, 0, 0, 0};

// Par at the start and the end of each chapter (normal levels; hard ones sit above).
constexpr int PAR_FROM[CHAPTER_COUNT] = {2, 4, 5, 5, 6, 7, 8, 10, 12, 15};
constexpr int PAR_TO[CHAPTER_COUNT] = {6, 8, 9, 10, 9, 11, 12, 14, 16, 19};

unsigned mechanicsBefore(int chapter)
{
    unsigned m = 0;
    for (int c = 0; c < chapter && c < CHAPTER_COUNT; ++c)
        m |= CHAPTER_MECHANIC[c];
    return m;
}

// The i-th mechanic (cyclically) set in mask m.
unsigned nthMechanic(unsigned m, int i)
{
    std::vector<unsigned> bits;
    for (int b = 0; b < MECHANIC_COUNT; ++b)
        if ((m >> b) & 1u)
            bits.push_back(1u << b);
    return bits[static_cast<std::size_t>(i) % bits.size()];
}

void setBand(SlotPlan& s)
{
    const int p = s.position;
    const int from = PAR_FROM[s.chapter], to = PAR_TO[s.chapter];
    const int centre = from + ((to - from) * p + 14) / 29;
    if (s.hard) {
        s.parLo = centre + 3;
        s.parHi = centre + 6;
    } else if (p % 10 == 0 && p > 0) { // the breather after a hard level, still more than one move
        s.parLo = std::max(2, centre - 3);
        s.parHi = std::max(2, centre - 1);
    } else {
        s.parLo = std::max(1, centre - 1);
        s.parHi = centre + 1;
    }
    // Shuffling grows from a third of the par to half of it on the hardest levels.
    s.minRoom =
        s.chapter == 0 && p < 6 ? (p >= 2 ? 1 : 0) : (s.parLo * (s.hard ? 2 : 1) + 2) / (s.hard ? 4 : 3);
}

void setFirstChapter(SlotPlan& s)
{
    static const char* const tips[] = {"tut1", "tut2", "tut3", "tut4", "tut5"};
    if (s.position < 5)
        s.tutorial = tips[s.position];
    const int earlyPar[5][2] = {{1, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 5}};
    if (s.position < 5) {
        s.parLo = earlyPar[s.position][0];
        s.parHi = earlyPar[s.position][1];
    }
}

// Chapters 1..6 feature their own mechanic on most levels and sprinkle in the earlier ones.
void setTeachingChapter(SlotPlan& s)
{
    const unsigned own = CHAPTER_MECHANIC[s.chapter];
    const unsigned earlier = mechanicsBefore(s.chapter);
    s.allowed = earlier;
    if (own == (MECH_SHARED | MECH_BAR)) {
        // Shared doors first, then the bars two levels later; afterwards they take turns.
        if (s.position == 0)
            s.featured = MECH_SHARED, s.tutorial = tutorialOf(MECH_SHARED);
        else if (s.position == 1)
            s.featured = MECH_SHARED;
        else if (s.position == 2)
            s.featured = MECH_BAR, s.tutorial = tutorialOf(MECH_BAR);
        else
            s.featured = s.position % 3 == 0 ? MECH_SHARED
                                             : (s.position % 3 == 1 ? MECH_BAR : (MECH_SHARED | MECH_BAR));
        if (s.position >= 3)
            s.allowed |= own;
        return;
    }
    if (s.position == 0) {
        s.featured = own;
        s.tutorial = tutorialOf(own);
        s.allowed = 0;
        return;
    }
    // Every fifth level rests the new mechanic and mixes the earlier ones instead.
    if (s.position % 5 == 3 && earlier != 0)
        s.featured = nthMechanic(earlier, s.position / 5);
    else
        s.featured = own;
    s.allowed |= own;
}

// The last three chapters (indices 7..9): locked lanes carry the depth (the slot generator adds
// them to every deep target); on top, each level features one mechanic in turn, and every third
// level a second one, so every mechanic and pair comes round.
void setMixChapter(SlotPlan& s)
{
    const int k = s.position + 30 * (s.chapter - 7);
    s.allowed = ALL_MECHANICS;
    if (s.hard) {
        // The hardest puzzles lean on locks, shared doors and bars: their searches stay cheap at depth.
        static const unsigned pairs[] = {MECH_LOCK | MECH_SHARED, MECH_SHARED | MECH_BAR,
                                         MECH_LOCK | MECH_BAR};
        s.featured = pairs[static_cast<std::size_t>(k / 10) % 3];
        return;
    }
    const unsigned a = 1u << (k % MECHANIC_COUNT);
    const unsigned b = 1u << ((k * 3 + 1 + k / MECHANIC_COUNT) % MECHANIC_COUNT);
    s.featured = a == MECH_LOCK || k % 3 == 2 ? a | b : a;
}

SlotPlan levelSlot(int id)
{
    SlotPlan s;
    s.number = id;
    s.chapter = (id - 1) / CHAPTER_SIZE;
    s.position = (id - 1) % CHAPTER_SIZE;
    s.hard = id % 10 == 0;
    s.seed = mixSeed(PACK_SEED, static_cast<std::uint64_t>(id));
    setBand(s);
    if (s.chapter == 0)
        setFirstChapter(s);
    else if (s.chapter < 7)
        setTeachingChapter(s);
    else
        setMixChapter(s);
    return s;
}

SlotPlan dailySlot(int n)
{
    SlotPlan s;
    s.daily = true;
    s.number = n;
    s.chapter = 7;
    s.seed = mixSeed(PACK_SEED ^ 0xDA11ull, static_cast<std::uint64_t>(n));
    const int k = n - 1;
    s.featured = 1u << (k % MECHANIC_COUNT);
    if (k % 3 != 0)
        s.featured |= 1u << ((k / MECHANIC_COUNT + k + 2) % MECHANIC_COUNT);
    s.allowed = ALL_MECHANICS;
    s.parLo = 7 + k % 3;
    s.parHi = s.parLo + 3;
    s.minRoom = (s.parLo + 2) / 3;
    return s;
}

} // namespace

const char* mechanicName(unsigned bit)
{
    switch (bit) {
    case MECH_LOCK:
        return "lock";
    case MECH_ICE:
        return "ice";
    case MECH_SHARED:
        return "shared";
    case MECH_BAR:
        return "bar";
    case MECH_GEN:
        return "fountain";
    case MECH_FUSE:
        return "fuse";
    case MECH_TWIN:
        return "twin";
    default:
        return "?";
    }
}

const char* tutorialOf(unsigned mechanic)
{
    switch (mechanic) {
    case MECH_LOCK:
        return "tutLock";
    case MECH_ICE:
        return "tutIce";
    case MECH_SHARED:
        return "tutShared";
    case MECH_BAR:
        return "tutBar";
    case MECH_GEN:
        return "tutGen";
    case MECH_FUSE:
        return "tutFuse";
    case MECH_TWIN:
        return "tutTwin";
    default:
        return "";
    }
}

std::vector<SlotPlan> packPlan()
{
    std::vector<SlotPlan> plan;
    for (int id = 1; id <= LEVEL_COUNT; ++id)
        plan.push_back(levelSlot(id));
    for (int n = 1; n <= DAILY_COUNT; ++n)
        plan.push_back(dailySlot(n));
    return plan;
}

} // namespace levelkit
