#pragma once
#include <filesystem>

namespace platform {

// The per-user folder for the save (created if missing); the current folder if there is none.
std::filesystem::path defaultDataFolder();

// Makes the missing folders of `folder` for the user alone; folders that exist keep their mode.
void makePrivateFolders(const std::filesystem::path& folder);

}  // namespace platform
