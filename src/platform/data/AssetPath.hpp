#pragma once
#include <string>

namespace platform {

// A file under assets/ named in scene data ("art/planet.svg", "sfx/jump.ogg"); the loader checks
// that it exists.
struct AssetPath {
    std::string path;      // as written, relative to assets/
    std::string resolved;  // full path on disk
    bool empty() const { return path.empty(); }
};

}  // namespace platform
