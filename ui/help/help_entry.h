// The help's entry points for other screens: the help screen for one level
// (its new topics, with the switch to all) or for everything, and the drag
// demonstration of the first-level walkthrough. The application hands them
// to the game screen's help hooks.
#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;
struct Level;

namespace help {

// `level` null: every topic. `onDone` runs from the Done button and is
// expected to dismiss the screen. `symbols`: the player's colour-symbol setting.
QWidget* makeHelpView(const Level* level, std::function<void()> onDone, bool symbols);

// The drag scene at `cellPoints` points per cell (40 in the walkthrough).
QWidget* makeDragDemo(qreal cellPoints, bool symbols);

} // namespace help
