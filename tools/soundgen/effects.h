// The sound effect recipes: the ten game effects and the five notes of the combo chain,
// each rendered in any of the four looks.
#pragma once

#include "tools/soundgen/looks.h"

#include <string>
#include <vector>

namespace soundgen {

inline constexpr double EFFECT_RATE = 44100.0;

struct EffectRecipe {
    std::string name; // resource name without the look suffix, e.g. "sfx_tap"
    Buffer (*render)(const Look& look, double rate, int step);
    int step;          // the chain position for "sfx_chainN", else 0
    double room;       // how much of the look's reverb the sound takes (0 to 1)
    double maxSeconds; // the sound is cut (with a fade) at this length
    double peakDb;
};

// The ten effects in their game order, then "sfx_chain1" to "sfx_chain5".
const std::vector<EffectRecipe>& effectRecipes();

// A finished effect: rendered, given its room, cut, faded and levelled.
Buffer renderEffect(const EffectRecipe& recipe, const Look& look, double rate);

} // namespace soundgen
