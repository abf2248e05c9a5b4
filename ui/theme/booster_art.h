// How a booster shows on its buttons in both games: the colour of its body and its symbol.
#pragma once

#include "session/booster.h"

#include <QColor>

namespace theme {

QColor boosterTint(Booster booster);
// The name of the booster's symbol in the kit's symbol table.
const char* boosterSymbol(Booster booster);

} // namespace theme
