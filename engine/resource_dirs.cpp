// The resource folders, found from the executable's location and the paths fixed at build time.
#include "engine/resource_dirs.h"

#include <system_error>

namespace {

// Builds the ordered list of folders that may hold data files and returns the first match for a
// name. The program's own location is read from the Linux /proc link and leads the list, followed
// by the paths compiled in through macros.
std::optional<std::filesystem::path> executableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Failure only drops the folders derived from the executable; the compiled-in ones are still
    // searched.
    if (error || exe.empty())
        return std::nullopt;
    return exe.parent_path();
}

} // namespace

std::vector<std::filesystem::path> resourceFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const auto exeDir = executableFolder()) {
        folders.push_back(*exeDir);
        folders.push_back(*exeDir / "resources");
#ifdef CORVANDELLE_DATA_FROM_BIN
        // The installed data folder seen from the program, wherever the tree was moved.
        folders.push_back((*exeDir / CORVANDELLE_DATA_FROM_BIN).lexically_normal());
#endif
    }
#ifdef CORVANDELLE_DATA_DIR
    folders.emplace_back(CORVANDELLE_DATA_DIR);
#endif
#ifdef CORVANDELLE_SOURCE_RESOURCES
    folders.emplace_back(CORVANDELLE_SOURCE_RESOURCES);
#endif
    return folders;
}

std::optional<std::filesystem::path> findResource(std::string_view name,
                                                  const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        const auto candidate = folder / name;
        std::error_code error;
        // The error_code overload does not throw, so a missing or unreadable folder counts as no
        // match and the search goes on.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> findResource(std::string_view name)
{
    // The folder list is rebuilt on each call; pass a stored list to the other overload for
    // repeated lookups.
    return findResource(name, resourceFolders());
}
