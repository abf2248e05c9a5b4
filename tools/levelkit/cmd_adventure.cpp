// `levelkit adventure [N]`: prints a generated Adventure level as JSON, or all of them one per line,
// for reviewing the Adventure content.
#include "engine/adventure_level.h"
#include "tools/levelkit/command.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>

namespace {

int run(const levelkit::Args& args)
{
    if (args.size() > 1) {
        std::cerr << "levelkit adventure: expected at most one level number\n";
        return 2;
    }
    if (args.empty()) {
        for (int n = 1; n <= ADVENTURE_LEVELS; ++n)
            std::cout << toJson(AdventureLevel::generate(n)).dump() << "\n";
        return 0;
    }
    std::int64_t n = 0;
    const std::string& text = args[0];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        std::cerr << "levelkit adventure: '" << text << "' is not a level number\n";
        return 2;
    }
    std::cout << toJson(AdventureLevel::generate(n)).dump() << "\n";
    return 0;
}

const levelkit::Registrar registrar{
    {"adventure", "adventure [N]  print generated Adventure level N (all 30 when N is left out) as JSON",
     run}};

} // namespace
