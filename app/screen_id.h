// Which screen the main window shows, as one value: the home screen, a puzzle
// level or the daily puzzle, an Endless run (classic or daily), the Adventure
// map or Adventure level n. Two values are equal exactly when they name the
// same screen, so the root view compares them to know whether to build anew.
#pragma once

#include <cstdint>
#include <variant>

namespace screens {

struct Home {
    friend bool operator==(const Home&, const Home&) = default;
};
struct Puzzle {
    std::int64_t number = 0; // the level number, or the day index of a daily puzzle
    bool daily = false;
    friend bool operator==(const Puzzle&, const Puzzle&) = default;
};
struct Endless {
    bool daily = false;
    friend bool operator==(const Endless&, const Endless&) = default;
};
struct AdventureMap {
    friend bool operator==(const AdventureMap&, const AdventureMap&) = default;
};
struct AdventureLevel {
    int level = 1;
    friend bool operator==(const AdventureLevel&, const AdventureLevel&) = default;
};

} // namespace screens

using ScreenId = std::variant<screens::Home, screens::Puzzle, screens::Endless, screens::AdventureMap,
                              screens::AdventureLevel>;
