#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game's scenes/ and assets/ are, and where it looked for them. A folder holds the
// content when it has scenes/scenes.json.
struct ContentDir {
    std::filesystem::path dir;                 // empty when no folder looked at holds the content
    std::vector<std::filesystem::path> tried;  // the folders looked at, in order

    explicit operator bool() const { return !dir.empty(); }
    // What to tell the player when nothing was found: the folders looked at and the way out.
    std::string error() const;
};

// The --content folder when given (and only that one). Otherwise, beside the executable: an
// installed game's share folder (bin/../share/orbit-hop, or games/../share/orbit-hop: the path from
// the install's binary folder), then the executable's own folder, where a build links scenes/ and
// assets/ from its source tree. No absolute path is compiled in.
ContentDir findContentDir(const std::string& option, const std::filesystem::path& executable);
// The same for this process: its executable from /proc/self/exe, else `argv0`.
ContentDir findContentDir(const std::string& option, const char* argv0);

}  // namespace app
