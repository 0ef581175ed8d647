#include "platform/store/DataFolder.hpp"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>

namespace platform {

std::filesystem::path defaultDataFolder(std::string& note) {
    note.clear();
#if defined(__linux__)
    // SDL takes XDG_DATA_HOME as it is, also a relative one, which would put the save wherever the
    // game happens to be started; the same folders otherwise, so existing saves are found.
    const auto absolute = [](const char* name) -> std::filesystem::path {
        const char* value = std::getenv(name);
        return value && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
    };
    if (const auto xdg = absolute("XDG_DATA_HOME"); !xdg.empty()) return xdg / "OrbitHop" / "orbit-hop";
    if (const auto home = absolute("HOME"); !home.empty())
        return home / ".local" / "share" / "OrbitHop" / "orbit-hop";
#else
    if (char* path = SDL_GetPrefPath("OrbitHop", "orbit-hop")) {
        std::filesystem::path out(path);
        SDL_free(path);
        return out;
    }
#endif
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    note =
        "saved state: no per-user data folder (neither XDG_DATA_HOME nor HOME is an absolute path); the "
        "save is kept in the current folder, " +
        here.string() + " (--data-dir names another)";
    return here;
}

void makePrivateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::exists(folder, ec)) return;
    makePrivateFolders(folder.parent_path() == folder ? std::filesystem::path() : folder.parent_path());
    if (std::filesystem::create_directory(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
}

}  // namespace platform
