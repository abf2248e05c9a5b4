// Block colour names.
#include "ui/theme/color_names.h"

#include "session/localization.h"

#include <string>

namespace theme {

QString colorName(std::int64_t c)
{
    return l10n::qtr("color" + std::to_string(((c % 8) + 8) % 8));
}

} // namespace theme
