// levelkit's subcommands register themselves here, so each lives in its own file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace levelkit {

using Args = std::vector<std::string>;

struct Command {
    std::string name;
    std::string usage; // one line, shown by `levelkit help`
    std::function<int(const Args&)> run;
};

std::vector<Command>& commands();

struct Registrar {
    explicit Registrar(Command c) { commands().push_back(std::move(c)); }
};

} // namespace levelkit
