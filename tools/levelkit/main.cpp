// levelkit: the command-line tool for level files and the engines behind them.
#include "tools/levelkit/command.h"

#include <algorithm>
#include <iostream>

namespace levelkit {

// Finds a command by name in a shared registry and runs it; the list is created on the first call,
// so code running before main can already add to it.
std::vector<Command>& commands()
{
    static std::vector<Command> all;
    return all;
}

} // namespace levelkit

static int printUsage(std::ostream& out)
{
    // Sorts a copy, leaving the registry's own order alone.
    auto all = levelkit::commands();
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out << "usage: levelkit COMMAND [ARGS]\n";
    for (const auto& c : all)
        out << "  " << c.usage << "\n";
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return printUsage(std::cerr);
    const std::string name = argv[1];
    if (name == "help" || name == "--help")
        return printUsage(std::cout), 0;
    for (const auto& c : levelkit::commands()) {
        // Skips the program and command names; the first match wins.
        if (c.name == name)
            return c.run(levelkit::Args(argv + 2, argv + argc));
    }
    std::cerr << "levelkit: unknown command '" << name << "'\n";
    return printUsage(std::cerr);
}
