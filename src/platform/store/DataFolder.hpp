#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The per-user folder for the save (not made here). On Linux, as the XDG rules say:
// $XDG_DATA_HOME/OrbitHop/orbit-hop when that is an absolute path (a relative one is ignored), else
// $HOME/.local/share/OrbitHop/orbit-hop. With no such folder, the current one; `note` then says
// where the save goes, for the log.
std::filesystem::path defaultDataFolder(std::string& note);

// Makes the missing folders of `folder` for the user alone; folders that exist keep their mode.
void makePrivateFolders(const std::filesystem::path& folder);

}  // namespace platform
