// Where the help screen plugs into the game screen: two builders handed in
// with the game screen's services, the help screen for one level's topics (or
// for all topics) and the animated drag demonstration of the first-level
// walkthrough. Without them the game screen shows a short text card instead
// and the walkthrough shows no animation.
#pragma once

#include <QWidget>
#include <functional>

struct Level;

namespace puzzle {

struct HelpHooks {
    // The help screen; `level` null means every topic. `onDone` closes it.
    std::function<QWidget*(const Level* level, std::function<void()> onDone)> helpView;
    // The drag demonstration at `cellPoints` points per cell.
    std::function<QWidget*(qreal cellPoints)> dragDemo;
};

} // namespace puzzle
