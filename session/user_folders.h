// The per-user base folders the player's files live under, following the XDG
// base-directory rules: a variable that holds a relative path is ignored and
// the default under the home folder is used in its place. So is one whose
// bytes do not name a path this program can open as given (bytes that are not
// UTF-8): any other reading of them would be a third folder, holding none of
// the player's files. An ignored variable is told once, in one line on stderr.
#pragma once

#include <QString>

namespace user_folders {

// $XDG_DATA_HOME, else ~/.local/share.
QString data();
// $XDG_CONFIG_HOME, else ~/.config.
QString config();

} // namespace user_folders
