// The look in force as the kit's style source.
#include "ui/theme/look_style.h"

#include "session/language.h"

namespace theme {

// Answers the kit's style queries from the look and language in force, read afresh at every call,
// so the one object that install() registers has no state to update.
double LookStyle::scale() const
{
    return looks::scale(currentLook());
}

int LookStyle::key() const
{
    return int(currentLook());
}

std::pair<kit::TextSize, kit::TextSize> LookStyle::textSizeRange() const
{
    if (currentLook() == Look::seniors)
        return {kit::TextSize::large, kit::TextSize::ax2};
    return {kit::TextSize::xSmall, kit::TextSize::xxLarge};
}

std::string_view LookStyle::language() const
{
    return currentLanguage();
}

void LookStyle::install()
{
    // Static because the kit is given its address, which must outlive this call.
    static const LookStyle style;
    kit::setStyleSource(&style);
}

} // namespace theme
