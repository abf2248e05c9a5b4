// The settings file of earlier versions: QSettings in the native format at the user's config location
// (Linux: $XDG_CONFIG_HOME/Corvandelle/Tumbleward.conf). The SQLite store imports it once; nothing
// writes it any more. readEntries reads such a file so that a damaged line costs only its own key.
#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace old_settings_file {

inline constexpr const char* ORGANIZATION = "Corvandelle";
inline constexpr const char* APPLICATION = "Tumbleward";

// The per-user file, found without opening it.
QString defaultFilePath();

// Every entry of a settings file, each line read on its own: an unclosed
// quote or a stray group line damages no other key, as it would when
// QSettings reads the whole file. Keys of named groups come as "group/key".
std::vector<std::pair<QString, QVariant>> readEntries(const QString& filePath);

} // namespace old_settings_file
