// The per-user base folders the player's files live under, following the XDG
// base-directory rules: a variable that holds a relative path is ignored and
// the default under the home folder is used in its place.
#pragma once

#include <QString>

namespace user_folders {

// $XDG_DATA_HOME, else ~/.local/share.
QString data();
// $XDG_CONFIG_HOME, else ~/.config.
QString config();

} // namespace user_folders
