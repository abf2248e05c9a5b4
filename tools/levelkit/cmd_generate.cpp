// `levelkit generate`: builds the game's level file from the plan, deterministically: every slot
// draws from its own seeded stream, slots run in parallel but are gathered in order, so the same
// command writes the same file byte for byte.
#include "tools/levelkit/command.h"

#include "engine/level_json.h"
#include "tools/levelkit/generate_judge.h"
#include "tools/levelkit/generate_plan.h"
#include "tools/levelkit/generate_report.h"
#include "tools/levelkit/generate_slot.h"
#include "tools/levelkit/generate_text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace levelkit {
namespace {

constexpr int WORKERS = 8;

struct Options {
    std::string out = "resources/levels.json";
    std::string from; // read this file instead of generating
    bool report = false;
    bool print = false;
    bool quiet = false;
    std::optional<std::string> only;
};

// "1-30,121,d1-d5" (or d1-5): level ids and ranges, and daily numbers after a 'd'.
std::optional<std::set<std::pair<bool, int>>> parseSelection(const std::string& text)
{
    std::set<std::pair<bool, int>> picked;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const bool daily = !item.empty() && item[0] == 'd';
        if (daily)
            item.erase(0, 1);
        const auto dash = item.find('-');
        try {
            const int lo = std::stoi(item.substr(0, dash));
            std::string upper = dash == std::string::npos ? item : item.substr(dash + 1);
            if (daily && !upper.empty() && upper[0] == 'd')
                upper.erase(0, 1);
            const int hi = std::stoi(upper);
            for (int n = lo; n <= hi; ++n)
                picked.insert({daily, n});
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return picked;
}

struct Selection {
    std::vector<SlotPlan> slots;
    std::vector<bool> written; // false: generated only because a written slot depends on it
};

// The slots to generate: the chosen ones, plus the hard levels beside them, since a level next to a
// hard one is kept below it (see keepHardLevelsAbove).
std::optional<Selection> selectedSlots(const Options& o)
{
    Selection sel;
    const std::vector<SlotPlan> plan = packPlan();
    if (!o.only) {
        sel.slots = plan;
        sel.written.assign(plan.size(), true);
        return sel;
    }
    const auto picked = parseSelection(*o.only);
    if (!picked)
        return std::nullopt;
    for (const SlotPlan& s : plan) {
        const bool chosen = picked->count({s.daily, s.number}) != 0;
        const bool context = !s.daily && s.hard &&
                             (picked->count({false, s.number - 1}) || picked->count({false, s.number + 1}));
        if (chosen || context) {
            sel.slots.push_back(s);
            sel.written.push_back(chosen);
        }
    }
    return sel;
}

// Runs job(0..count-1) on the worker threads.
template <typename Job> void forEachInParallel(std::size_t count, Job job)
{
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::thread> pool;
    for (int w = 0; w < WORKERS; ++w)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
}

std::vector<SlotResult> runSlots(const std::vector<SlotPlan>& slots, bool quiet)
{
    std::vector<SlotResult> results(slots.size());
    std::atomic<int> done{0};
    forEachInParallel(slots.size(), [&](std::size_t i) {
        const auto t0 = std::chrono::steady_clock::now();
        results[i] = generateSlot(slots[i]);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                .count();
        if (std::getenv("LEVELKIT_TIMES"))
            std::cerr << (slots[i].daily ? "d" : "") << slots[i].number << " " << ms << " ms\n";
        const int d = ++done;
        if (!quiet && d % 25 == 0)
            std::cerr << "  " << d << "/" << slots.size() << " slots\n";
    });
    return results;
}

// Past the first chapter every level needs a block to make room for another.
bool needsRoom(const SlotPlan& slot)
{
    return !slot.daily && slot.chapter > 0;
}

bool hasRoomMove(const SlotResult& r)
{
    return r.level && replayFacts(*r.level).roomMoves > 0;
}

// A slot whose climbs found only levels that slide each block straight out draws fresh streams
// until one needs room (kept as it is when none does).
void requireRoomMoves(const std::vector<SlotPlan>& slots, std::vector<SlotResult>& results)
{
    constexpr int FIRST_STREAM = 10; // clear of the streams near-copies step to
    constexpr int STREAMS = 6;
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (needsRoom(slots[i]) && results[i].level && !hasRoomMove(results[i]))
            todo.push_back(i);
    forEachInParallel(todo.size(), [&](std::size_t k) {
        const std::size_t i = todo[k];
        for (int stream = FIRST_STREAM; stream < FIRST_STREAM + STREAMS; ++stream) {
            SlotResult again = generateSlot(slots[i], stream);
            if (hasRoomMove(again)) {
                results[i] = std::move(again);
                return;
            }
        }
    });
}

// Near-copies are stepped past in slot order, so the outcome does not depend on scheduling.
bool resolveNearCopies(const std::vector<SlotPlan>& slots, std::vector<SlotResult>& results)
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (int skip = 1; results[i].level && !seen.insert(boardSignature(*results[i].level)).second;
             ++skip) {
            if (skip > 5)
                return false;
            results[i] = generateSlot(slots[i], skip);
        }
    }
    return true;
}

// A hard level stands above both its neighbours. Its band already sits above theirs; when its climb
// fell short, the neighbour is generated again with its band capped below the hard level's par. Each
// level has at most one hard neighbour, so the outcome does not depend on the order.
void keepHardLevelsAbove(std::vector<SlotPlan>& slots, std::vector<SlotResult>& results)
{
    std::map<int, std::size_t> levelIndex;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].daily)
            levelIndex[slots[i].number] = i;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].daily || !slots[i].hard || !results[i].level)
            continue;
        const auto hardPar = static_cast<int>(results[i].level->par);
        for (const int n : {slots[i].number - 1, slots[i].number + 1}) {
            const auto it = levelIndex.find(n);
            if (it == levelIndex.end())
                continue;
            const std::size_t j = it->second;
            if (!results[j].level || results[j].level->par < hardPar)
                continue;
            SlotPlan lower = slots[j];
            lower.parHi = std::max(1, std::min(lower.parHi, hardPar - 1));
            lower.parLo = std::min(lower.parLo, lower.parHi);
            lower.minRoom = std::min(lower.minRoom, lower.parLo / 2);
            SlotResult again = generateSlot(lower);
            if (again.level && again.level->par < hardPar && (!needsRoom(lower) || hasRoomMove(again))) {
                slots[j] = lower;
                results[j] = std::move(again);
            }
        }
    }
}

LevelPack assemble(const Selection& sel, const std::vector<SlotResult>& results, bool quiet, bool& ok)
{
    LevelPack pack;
    pack.version = PACK_VERSION;
    ok = true;
    const std::vector<SlotPlan>& slots = sel.slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!sel.written[i])
            continue;
        const std::string name = (slots[i].daily ? "daily " : "level ") + std::to_string(slots[i].number);
        if (!results[i].level) {
            std::cerr << "levelkit generate: no valid level for " << name << "\n";
            ok = false;
            continue;
        }
        if (!results[i].inBand && !quiet)
            std::cerr << "  " << name << ": off target (par " << results[i].level->par << ", wanted "
                      << slots[i].parLo << "-" << slots[i].parHi << ")\n";
        (slots[i].daily ? pack.dailies : pack.levels).push_back(*results[i].level);
    }
    return pack;
}

int usageError()
{
    std::cerr << "usage: levelkit generate [--out FILE] [--report] [--only LIST] [--print] [--from FILE]\n";
    return 2;
}

std::optional<Options> parseOptions(const Args& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue)
            o.out = args[++i];
        else if (a == "--only" && hasValue)
            o.only = args[++i];
        else if (a == "--from" && hasValue)
            o.from = args[++i];
        else if (a == "--report")
            o.report = true;
        else if (a == "--print")
            o.print = true;
        else if (a == "--quiet")
            o.quiet = true;
        else
            return std::nullopt;
    }
    return o;
}

std::optional<LevelPack> readPack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return decodeLevelPack(bytes.str(), LevelCheck::formatOnly);
}

void printPictures(const LevelPack& pack, const Options& o)
{
    std::set<std::pair<bool, int>> picked;
    if (o.only)
        picked = parseSelection(*o.only).value_or(picked);
    auto show = [&](const Level& l, bool daily, int number) {
        if (!o.only || picked.count({daily, number}))
            std::cout << (daily ? "daily " + std::to_string(number) + "\n" : "") << boardPicture(l) << "\n";
    };
    for (const Level& l : pack.levels)
        show(l, false, static_cast<int>(l.id));
    for (std::size_t i = 0; i < pack.dailies.size(); ++i)
        show(pack.dailies[i], true, static_cast<int>(i) + 1);
}

int runGenerate(const Args& args)
{
    const auto o = parseOptions(args);
    if (!o)
        return usageError();
    LevelPack pack;
    if (!o->from.empty()) {
        const auto read = readPack(o->from);
        if (!read) {
            std::cerr << "levelkit generate: cannot read " << o->from << "\n";
            return 1;
        }
        pack = *read;
    } else {
        auto sel = selectedSlots(*o);
        if (!sel)
            return usageError();
        auto results = runSlots(sel->slots, o->quiet);
        requireRoomMoves(sel->slots, results);
        keepHardLevelsAbove(sel->slots, results);
        if (!resolveNearCopies(sel->slots, results)) {
            std::cerr << "levelkit generate: could not step past a near-copy\n";
            return 1;
        }
        bool ok = true;
        pack = assemble(*sel, results, o->quiet, ok);
        if (!ok)
            return 1;
        std::ofstream out(o->out, std::ios::binary);
        out << packText(pack);
        if (!out) {
            std::cerr << "levelkit generate: cannot write " << o->out << "\n";
            return 1;
        }
    }
    if (o->print)
        printPictures(pack, *o);
    if (o->report)
        std::cout << packReport(pack);
    return 0;
}

const Registrar registrar{Command{
    "generate", "generate [--out FILE] [--report] [--only 1-30,d1-d5] [--print] [--from FILE]", runGenerate}};

} // namespace
} // namespace levelkit
