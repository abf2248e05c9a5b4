// Sizes that follow the style in force: a base size in points times its scale,
// read each time.
#pragma once

#include "ui/kit/style_source.h"

namespace kit {

inline double lookSize(double base)
{
    return base * styleSource().scale();
}

} // namespace kit
