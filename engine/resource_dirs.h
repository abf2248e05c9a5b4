// Where the game's data files live: an ordered list of folders searched front to back.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The folder of the running executable and its "resources" subfolder, the installed data folder as seen
// from the executable and by its fixed path, then
// the source tree's resources folder (so a build runs in place without installing).
std::vector<std::filesystem::path> resourceFolders();

// The first existing regular file of that name in the folders; absent when none holds it.
std::optional<std::filesystem::path> findResource(std::string_view name,
                                                  const std::vector<std::filesystem::path>& folders);
std::optional<std::filesystem::path> findResource(std::string_view name);
