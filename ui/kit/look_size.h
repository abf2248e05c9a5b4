// Sizes that follow the look: a base size in points times the look's scale,
// read from the look in force each time.
#pragma once

#include "session/look.h"

namespace kit {

inline double lookSize(double base)
{
    return base * looks::scale(currentLook());
}

} // namespace kit
