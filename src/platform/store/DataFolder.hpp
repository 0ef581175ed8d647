#pragma once
#include <filesystem>

namespace platform {

// The per-user folder for the save (created if missing); the current folder if there is none.
std::filesystem::path defaultDataFolder();

}  // namespace platform
