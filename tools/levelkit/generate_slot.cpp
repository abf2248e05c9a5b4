// The generate-and-test loop for one slot. Difficulty adapts between attempts: a candidate whose par
// falls short asks the next one for more blocks, one that is too long or unsolved for fewer.
#include "tools/levelkit/generate_slot.h"

#include "engine/rules.h"
#include "tools/levelkit/generate_build.h"
#include "tools/levelkit/generate_judge.h"
#include "tools/levelkit/generate_mutate.h"
#include "tools/levelkit/generate_search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace levelkit {
namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// A target deep enough that plain boards rarely reach it within the search budget.
bool deepTarget(const SlotPlan& s)
{
    return (s.parLo + s.parHi) / 2 >= 10;
}

// Deep targets with locks are built as crowded boards of locked blocks.
bool deepLocks(const SlotPlan& s, unsigned mechanics)
{
    return (mechanics & MECH_LOCK) && deepTarget(s);
}

BuildParams paramsFor(const SlotPlan& s, unsigned mechanics, int adjust, GenRng& rng)
{
    BuildParams p;
    const int centre = (s.parLo + s.parHi) / 2;
    int side = 5 + (centre >= 5) + (centre >= 9) + (centre >= 13) + (centre >= 17);
    p.width = std::clamp(side + rng.range(-1, 1), 5, 9);
    p.height = std::clamp(side + rng.range(-1, 1), 5, 9);
    const bool exact = (mechanics & (MECH_TWIN | MECH_GEN | MECH_FUSE)) != 0;
    p.blocks = std::clamp(1 + centre / (exact ? 3 : 2) + (adjust + 1) / 2, 1, 12);
    if (mechanics & MECH_TWIN)
        p.blocks = std::max(p.blocks, 2);
    // Ice needs a plain block beside the twins to freeze; a shared door needs two colours.
    if (mechanics & (MECH_ICE | MECH_SHARED))
        p.blocks = std::max(p.blocks, (mechanics & MECH_TWIN) ? 4 : 3);
    p.colours = std::clamp(2 + centre / 6 + rng.range(0, 1), 1, std::min(p.blocks, 6));
    if (centre <= 2)
        p.colours = 1;
    if (mechanics & MECH_SHARED)
        p.colours = std::max(p.colours, 2);
    p.wallPercent = std::clamp(8 + centre * 3 / 2 + adjust * 3 + rng.range(-5, 5), 0, 40);
    p.lockPercent = rng.range(50, 85);
    if (deepLocks(s, mechanics)) {
        // A crowded board of locked blocks in many lanes: each waits for others to clear its lane.
        side = 6 + (centre >= 14) + rng.range(0, 1);
        p.width = side;
        p.height = std::clamp(side + rng.range(-1, 1), 6, 9);
        p.blocks = std::clamp(centre * 2 / 3 + adjust, 4, 13);
        p.colours = std::clamp(4 + rng.range(0, 3), 1, std::min(p.blocks, 7));
        p.wallPercent = rng.range(0, 8);
        p.lockPercent = rng.range(90, 100);
        p.wideDoorPercent = 50;
    }
    p.mechanics = mechanics & ~static_cast<unsigned>(MECH_FUSE);
    p.narrowDoor = s.tutorial == std::string("tut2") || rng.chance(15);
    p.bars = centre >= 12 && rng.chance(30) ? 2 : 1;
    p.frozen = 1 + (centre >= 10 ? rng.range(0, 1) : 0);
    return p;
}

// The mechanics of one attempt: the featured ones, plus now and then one of the allowed others. Deep
// targets take locks instead: a locked block has few places to go, so a crowded board of them needs
// long plans while its search stays small.
unsigned mechanicsFor(const SlotPlan& s, GenRng& rng)
{
    unsigned m = s.featured;
    if ((s.allowed & MECH_LOCK) && deepTarget(s))
        return m | MECH_LOCK;
    const unsigned extras = s.allowed & ~s.featured;
    const int percent = s.chapter >= 7 ? 35 : 20;
    if (extras != 0 && rng.chance(percent)) {
        for (;;) {
            const unsigned bit = 1u << rng.range(0, MECHANIC_COUNT - 1);
            if (extras & bit)
                return m | bit;
        }
    }
    return m;
}

int leaveMove(const Rules& rules, const std::vector<Move>& moves, int block)
{
    GameState s = rules.initialState(true);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        rules.apply(s, moves[k]);
        if (s.px[at(block)] == LANE_LEFT)
            return static_cast<int>(k) + 1;
    }
    return std::numeric_limits<int>::max();
}

SearchResult solveLevel(const SlotPlan& plan, const Level& level)
{
    const Rules rules(level);
    const bool exact = rules.hasFuse() || rules.hasTwins() || rules.hasFountains();
    return searchLevel(rules, rules.initialState(true), generationBudget(plan, exact));
}

// Gives the block that leaves last the tightest fuse that still solves: the shortest solution then
// has it leave on the fuse's last move (or one before, on easier levels).
bool addFuse(const SlotPlan& plan, Level& level, SearchResult& result, bool tight, GenRng& rng)
{
    std::vector<int> onBoard;
    for (std::size_t i = 0; i < level.blocks.size(); ++i)
        if (!level.blocks[i].queued)
            onBoard.push_back(static_cast<int>(i));
    if (onBoard.empty())
        return false;
    const int b = onBoard[at(rng.range(0, static_cast<int>(onBoard.size()) - 1))];
    level.blocks[at(b)].fuse = 99;
    result = solveLevel(plan, level);
    if (!result.solved())
        return false;
    int best = leaveMove(Rules(level), result.moves, b);
    SearchResult bestResult = result;
    for (int f = best - 1; f >= 1; --f) {
        level.blocks[at(b)].fuse = f;
        SearchResult r = solveLevel(plan, level);
        if (!r.solved())
            break;
        best = f;
        bestResult = r;
    }
    level.blocks[at(b)].fuse = best;
    result = bestResult;
    if (!tight) {
        level.blocks[at(b)].fuse = best + 1;
        result = solveLevel(plan, level);
    }
    return result.solved();
}

struct Verdict {
    bool valid = false; // solvable, every mechanic matters, the tip holds
    int distance = 0;   // how far from the slot's targets (0: on target)
};

Verdict judge(const SlotPlan& s, const Level& level)
{
    Verdict v;
    const SolutionFacts f = replayFacts(level);
    if (!f.wins)
        return v;
    const unsigned present = mechanicsOf(level);
    const bool bars = (present & MECH_BAR) && barsMatter(level, BAR_CHECK_BUDGET);
    if (matteringMechanics(level, f, bars) != present || (present & s.featured) != s.featured)
        return v;
    if (!tutorialHolds(level, f))
        return v;
    v.valid = true;
    const int par = static_cast<int>(level.par);
    v.distance =
        std::max(0, s.parLo - par) + std::max(0, par - s.parHi) + std::max(0, s.minRoom - f.roomMoves);
    return v;
}

void stamp(const SlotPlan& s, Level& level, std::uint64_t seed)
{
    level.id = s.number;
    level.chapter = s.chapter;
    level.hard = s.hard;
    level.tutorial = s.tutorial;
    level.seed = seed;
}

} // namespace

std::int64_t generationBudget(const SlotPlan& plan, bool exact)
{
    const int centre = (plan.parLo + plan.parHi) / 2;
    const std::int64_t base = centre < 8 ? 5000 : (centre < 12 ? 20000 : 30000);
    return exact ? 2 * base : base;
}

std::int64_t timeLimitFor(std::int64_t par)
{
    return ((60 + 15 * par) + 9) / 10 * 10;
}

namespace {

// One candidate's standing against its slot.
struct Scored {
    Level level;
    bool solved = false;
    Verdict verdict;
    std::int64_t expanded = 0;
    bool provisional = false; // judged on a stand-in (the fuse not yet tightened): never kept as is

    // Better: valid beats invalid, then nearer the targets.
    bool atLeastAsGoodAs(const Scored& o) const
    {
        if (solved != o.solved)
            return solved;
        if (verdict.valid != o.verdict.valid)
            return verdict.valid;
        return verdict.distance <= o.verdict.distance;
    }
    bool onTarget() const { return solved && !provisional && verdict.valid && verdict.distance == 0; }
};

// Solves a level (adding its fuse first when the slot has fuses) and judges it.
Scored score(const SlotPlan& plan, Level level, unsigned mechanics, GenRng& rng)
{
    Scored s;
    SearchResult result;
    for (BlockDef& b : level.blocks)
        b.fuse.reset();
    if (!startIsPlayable(level))
        return s;
    const bool tight = plan.hard || rng.chance(50);
    if (mechanics & MECH_FUSE) {
        // Tightening a fuse takes several searches; the climb first brings the level near its band
        // with the fuse out of play and tightens only then.
        std::vector<int> onBoard;
        for (std::size_t i = 0; i < level.blocks.size(); ++i)
            if (!level.blocks[i].queued)
                onBoard.push_back(static_cast<int>(i));
        if (onBoard.empty())
            return s;
        level.blocks[at(onBoard[at(rng.range(0, static_cast<int>(onBoard.size()) - 1))])].fuse = 99;
        const SearchResult loose = solveLevel(plan, level);
        if (!loose.solved())
            return s;
        const auto par = static_cast<int>(loose.moves.size());
        if (par < plan.parLo - 3 || par > plan.parHi) {
            s.solved = true;
            s.provisional = true;
            s.verdict.valid = true;
            s.verdict.distance = 1 + std::max(0, plan.parLo - par) + std::max(0, par - plan.parHi);
            s.level = std::move(level);
            return s;
        }
        for (BlockDef& b : level.blocks)
            b.fuse.reset();
        if (!addFuse(plan, level, result, tight, rng) || !startIsPlayable(level))
            return s;
    } else {
        result = solveLevel(plan, level);
    }
    s.solved = result.solved();
    s.expanded = result.expanded;
    if (!s.solved) {
        s.level = std::move(level);
        return s;
    }
    level.solution.clear();
    for (const Move& m : result.moves)
        level.solution.push_back(MoveRecord{m.block, m.x, m.y});
    level.par = static_cast<std::int64_t>(level.solution.size());
    level.timeLimit = timeLimitFor(level.par);
    s.verdict = judge(plan, level);
    s.level = std::move(level);
    return s;
}

// A first candidate: built at random until one solves.
std::optional<Scored> firstCandidate(const SlotPlan& plan, unsigned mechanics, GenRng& rng)
{
    for (int tries = 0; tries < 60; ++tries) {
        // A crowded board often has no solution within the budget; after a while start smaller and
        // leave the crowding to the climb.
        auto level = buildCandidate(paramsFor(plan, mechanics, -(tries / 15), rng), rng);
        if (!level)
            continue;
        stamp(plan, *level, plan.seed);
        Scored s = score(plan, *level, mechanics, rng);
        if (s.solved)
            return s;
    }
    return std::nullopt;
}

constexpr int RESTARTS = 3;
constexpr int CLIMB_STEPS = 40;
// Hard levels and deep targets climb further.
constexpr int LONG_CLIMB_STEPS = 120;
constexpr int LONGEST_CLIMB_STEPS = 200;

// Restarts from fresh candidates, each improved by random changes that never make it worse.
SlotResult climbSlot(const SlotPlan& plan, int skip)
{
    SlotResult out;
    std::optional<Scored> best;
    for (int r = 0; r < RESTARTS; ++r) {
        const std::uint64_t seed = mixSeed(plan.seed, static_cast<std::uint64_t>(r + 1000 * skip));
        GenRng rng(seed);
        const unsigned mechanics = mechanicsFor(plan, rng);
        auto current = firstCandidate(plan, mechanics, rng);
        if (!current)
            continue;
        const int steps = plan.parLo >= 14 ? LONGEST_CLIMB_STEPS
                                           : (plan.hard || plan.parLo >= 10 ? LONG_CLIMB_STEPS : CLIMB_STEPS);
        for (int step = 0; step < steps && !current->onTarget(); ++step) {
            ++out.attempts;
            Level next = current->level;
            if (!mutateLevel(next, mechanics, deepLocks(plan, mechanics) ? 90 : 50, rng))
                continue;
            Scored s = score(plan, next, mechanics, rng);
            if (s.atLeastAsGoodAs(*current))
                current = std::move(s);
        }
        if (std::getenv("LEVELKIT_TRACE"))
            std::fprintf(stderr, "slot %d restart %d: par %lld valid %d dist %d nodes %lld\n", plan.number, r,
                         static_cast<long long>(current->level.par), current->verdict.valid,
                         current->verdict.distance, static_cast<long long>(current->expanded));
        if (current->solved && !current->provisional && current->verdict.valid &&
            (!best || current->verdict.distance < best->verdict.distance))
            best = current;
        if (best && best->onTarget())
            break;
    }
    if (best) {
        best->level.seed = plan.seed;
        out.level = best->level;
        out.inBand = best->onTarget();
        out.expanded = best->expanded;
    }
    return out;
}

} // namespace

SlotResult generateSlot(const SlotPlan& plan, int skip)
{
    // A slot that finds nothing valid tries again with its targets eased, rather than fail the file.
    SlotPlan eased = plan;
    for (int round = 0; round < 10; ++round) {
        // Later rounds also draw fresh streams: some mechanics only come to matter on a lucky board.
        SlotResult out = climbSlot(eased, skip + (round >= 4 ? 100 * round : 0));
        if (out.level)
            return out;
        eased.parLo = std::max(1, eased.parLo - 2);
        eased.parHi = std::max(eased.parLo, eased.parHi - 2);
        eased.minRoom = std::max(0, eased.minRoom - 1);
        // A pair of mechanics that will not come together: keep the first alone.
        if (round == 5 && (eased.featured & (eased.featured - 1)) != 0)
            eased.featured = eased.featured & (~eased.featured + 1u);
    }
    return SlotResult{};
}

} // namespace levelkit
