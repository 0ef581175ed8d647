#include "platform/store/DataFolder.hpp"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace platform {

std::filesystem::path defaultDataFolder() {
    char* path = SDL_GetPrefPath("OrbitHop", "orbit-hop");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

void makePrivateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::exists(folder, ec)) return;
    makePrivateFolders(folder.parent_path() == folder ? std::filesystem::path() : folder.parent_path());
    if (std::filesystem::create_directory(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
}

}  // namespace platform
