// The help card of the Endless screen: the mascot, a title and the numbered
// steps of the classic and daily runs (five) or of an Adventure level (three),
// and "Got it". Only that button (or Escape, which the screen routes) closes
// it; the card ignores every other click.
#pragma once

#include <functional>

namespace blocks {

class EndlessPanel;

class EndlessHelpCard {
  public:
    static constexpr int ENDLESS_STEPS = 5;
    static constexpr int ADVENTURE_STEPS = 3;

    static int steps(bool adventure) { return adventure ? ADVENTURE_STEPS : ENDLESS_STEPS; }
    static EndlessPanel* build(bool adventure, std::function<void()> gotIt);
};

} // namespace blocks
