// `levelkit solve FILE [--max-nodes N] [--deadline-ms D] [--dailies]`: runs the solver on every level
// (or daily) from its settled start and prints one JSON object per line.
#include "engine/level_json.h"
#include "engine/rules.h"
#include "engine/solver.h"
#include "tools/levelkit/command.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

struct SolveOptions {
    std::string file;
    // Both limits go into a single solve call, so they bound each level separately, not the whole
    // file.
    std::int64_t maxNodes = 150000;
    std::int64_t deadlineMs = 4000;
    bool dailies = false;
};

std::optional<std::int64_t> parseCount(const std::string& text)
{
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes no leading space or plus sign and stops at the first character that is not
    // part of the number, so the end check turns "12ms" away. An empty text or a number too large
    // for 64 bits sets ec; zero is accepted.
    if (ec != std::errc() || end != text.data() + text.size() || v < 0)
        return std::nullopt;
    return v;
}

std::optional<SolveOptions> parseArgs(const levelkit::Args& args)
{
    SolveOptions o;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--dailies") {
            o.dailies = true;
        } else if ((a == "--max-nodes" || a == "--deadline-ms") && k + 1 < args.size()) {
            const auto v = parseCount(args[++k]);
            if (!v)
                return std::nullopt;
            (a == "--max-nodes" ? o.maxNodes : o.deadlineMs) = *v;
        } else if (o.file.empty() && !a.starts_with("--")) {
            o.file = a;
        } else {
            // Reached by an unknown option, a second file name, or a --max-nodes or --deadline-ms
            // that comes last with no value after it.
            return std::nullopt;
        }
    }
    if (o.file.empty())
        return std::nullopt;
    return o;
}

const char* kindName(Solver::Outcome::Kind k)
{
    switch (k) {
    case Solver::Outcome::Kind::moves: return "moves";
    case Solver::Outcome::Kind::noSolution: return "noSolution";
    case Solver::Outcome::Kind::unknown: return "unknown";
    }
    return "unknown";
}

nlohmann::json solveOne(const Level& level, std::size_t number, const SolveOptions& o)
{
    const auto rules = std::make_shared<const Rules>(level);
    Solver solver(rules);
    // The clock starts once Rules and Solver are built, so neither the deadline nor the reported
    // ms covers that work; making the initial state counts towards both.
    const auto began = Solver::Clock::now();
    const auto outcome = solver.solve(rules->initialState(true), o.maxNodes, began + std::chrono::milliseconds(o.deadlineMs));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Solver::Clock::now() - began).count();
    nlohmann::json moves = nlohmann::json::array();
    for (const Move& m : outcome.moves)
        moves.push_back({m.block, m.x, m.y});
    // The json object sorts its keys, so the order written here is not the printed one. "number"
    // is the place in the chosen list, counted from 1.
    return nlohmann::json{{"number", number},     {"id", level.id},
                          {"outcome", kindName(outcome.kind)}, {"moves", moves},
                          {"lowerBound", solver.lowerBound()}, {"nodes", solver.stats().expanded},
                          {"ms", ms}};
}

int runSolve(const levelkit::Args& args)
{
    const auto options = parseArgs(args);
    if (!options) {
        std::cerr << "usage: levelkit solve FILE [--max-nodes N] [--deadline-ms D] [--dailies]\n";
        return 2;
    }
    std::ifstream in(options->file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Copying through rdbuf leaves the state of in alone, so this catches a file that did not
    // open; an empty one goes on to the decoder.
    if (!in) {
        std::cerr << "levelkit solve: cannot read " << options->file << "\n";
        return 1;
    }
    // Only levels inside the engine's limits can be played; `levelkit check` says what is wrong.
    const auto pack = decodeLevelPack(bytes.str(), LevelCheck::enforceLimits);
    if (!pack) {
        std::cerr << "levelkit solve: " << options->file << " does not decode, or a level breaks the limits\n";
        return 1;
    }
    const auto& levels = options->dailies ? pack->dailies : pack->levels;
    // endl flushes after each level, so finished results can be read while a later level is still
    // being solved.
    for (std::size_t k = 0; k < levels.size(); ++k)
        std::cout << solveOne(levels[k], k + 1, *options).dump() << std::endl;
    // A level without a solution does not change the exit code; only its outcome field tells.
    return 0;
}

const levelkit::Registrar registrar({"solve", "solve FILE [--max-nodes N] [--deadline-ms D] [--dailies]  solve each level from its settled start, one JSON line each", runSolve});

}  // namespace
