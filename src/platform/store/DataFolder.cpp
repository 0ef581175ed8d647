/*
 * Asks SDL for the preference folder and copies the path before freeing SDL's string, which the
 * caller owns.
 */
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

}  // namespace platform
