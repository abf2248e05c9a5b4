// Typography helpers shared by the help's drawings and widgets: text styles in one
// call, and sizes scaled by the look in force.
#pragma once

#include "session/look.h"
#include "ui/kit/text.h"
#include "ui/puzzle/look_size.h"

namespace help {

inline kit::TextStyle textStyle(const QFont& font, const QBrush& brush = Qt::white, bool monoDigits = false)
{
    kit::TextStyle style;
    style.font = font;
    style.brush = brush;
    style.monoDigits = monoDigits;
    return style;
}

} // namespace help
