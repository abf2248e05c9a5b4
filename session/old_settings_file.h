// The settings file of earlier versions: QSettings in the native format at the user's config location
// (Linux: $XDG_CONFIG_HOME/Corvandelle/Tumbleward.conf). The SQLite store imports it once; nothing
// writes it any more. readEntries reads such a file so that a damaged line costs only its own key,
// and so that whatever stands at that path (a device, a pipe, a file of any size) can neither stop
// nor hang a start: only a regular file of a sane size is read, and only as much of it as the store
// can take.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

namespace old_settings_file {

inline constexpr const char* ORGANIZATION = "Corvandelle";
inline constexpr const char* APPLICATION = "Tumbleward";

// Earlier versions wrote a few kilobytes; a larger file is none of theirs and is not read.
inline constexpr std::int64_t MAX_FILE_BYTES = std::int64_t(128) << 20;
// The most the lines taken may add up to, well inside the store's own bound; a line that
// does not fit in what is left is left out.
inline constexpr std::int64_t MAX_IMPORT_BYTES = std::int64_t(16) << 20;

// The per-user file, found without opening it.
QString defaultFilePath();

// Every entry of a settings file, each line read on its own: an unclosed
// quote or a stray group line damages no other key, as it would when
// QSettings reads the whole file. Keys of named groups come as "group/key".
// Anything but a regular file up to MAX_FILE_BYTES gives no entries; each
// file or line left out is told in one line on stderr.
std::vector<std::pair<QString, QVariant>> readEntries(const QString& filePath);

} // namespace old_settings_file
