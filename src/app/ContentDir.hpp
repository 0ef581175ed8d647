#pragma once
#include <filesystem>
#include <string>

namespace app {

// Where scenes/ and assets/ are: the --content option, else beside the executable's share folder,
// else the source tree the executable was built from.
std::filesystem::path findContentDir(const std::string& option, const char* argv0);

}  // namespace app
