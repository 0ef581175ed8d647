#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/Layers.hpp"

namespace platform {

struct LoadedFile;

// scenes/scenes.json: the scenes in index order, and the project's physics layers.
struct SceneList {
    struct Entry {
        std::string name;
        std::string file;  // relative to scenes/
    };
    std::vector<Entry> scenes;
    LayerTable layers;

    // Reads the list; throws DataError naming the file and the reason.
    static SceneList read(const std::filesystem::path& file);
    // The same for a file already read and parsed (or its read error).
    static SceneList parse(const LoadedFile& file);
    int indexOf(std::string_view name) const;
};

}  // namespace platform
