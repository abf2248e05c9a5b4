// Booster colours and symbols.
#include "ui/theme/booster_art.h"

#include "ui/theme/palette.h"

namespace theme {

// Turns a booster into its colour and symbol name through two separate switches; a value without a
// case falls back to the hammer's in both.
QColor boosterTint(Booster booster)
{
    switch (booster) {
    case Booster::hammer:
        return color::accentOrange();
    case Booster::rocket:
        return color::accentPink();
    case Booster::ufo:
        return QColor(155, 74, 226);
    }
    return color::accentOrange();
}

// The results are string literals, valid for the whole run; callers must not free them.
const char* boosterSymbol(Booster booster)
{
    switch (booster) {
    case Booster::hammer:
        return "hammer.fill";
    case Booster::rocket:
        return "paperplane.fill";
    case Booster::ufo:
        return "sparkles";
    }
    return "hammer.fill";
}

} // namespace theme
