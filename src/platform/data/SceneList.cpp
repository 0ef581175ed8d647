/*
 * Turns the scene list's JSON into scene entries, whose place in the array is the scene index, and
 * layer names, whose place is the layer number. The first fault throws a DataError with the path
 * of the value, so a half-read list is never returned.
 */
#include "platform/data/SceneList.hpp"

#include <nlohmann/json.hpp>

#include "platform/data/DataError.hpp"
#include "platform/data/SceneLoader.hpp"

namespace platform {

SceneList SceneList::read(const std::filesystem::path& file) {
    return parse(SceneLoader::readFile(file));
}

SceneList SceneList::parse(const LoadedFile& loaded) {
    const std::string& name = loaded.file;
    // Checked before json is used: a file that failed to load has an error and no parsed value.
    if (!loaded.error.empty()) throw DataError(name, "", loaded.error);
    const auto& j = *loaded.json;
    SceneList list;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw DataError(name, "scenes", "expected an array of { \"name\", \"file\" }");
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& e = j["scenes"][i];
        const std::string path = "scenes[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string())
            throw DataError(name, path, "expected { \"name\": text, \"file\": text }");
        const std::string sceneFile = e["file"].get<std::string>();
        // Scene files live in scenes/; a name that climbs out of it is refused.
        if (sceneFile.find("..") != std::string::npos || (!sceneFile.empty() && sceneFile[0] == '/'))
            throw DataError(name, path + ".file", "must be a file name inside scenes/");
        list.scenes.push_back({e["name"].get<std::string>(), sceneFile});
    }
    if (j.contains("layers")) {
        const auto& l = j["layers"];
        if (!l.is_array() || l.size() > 32) throw DataError(name, "layers", "expected up to 32 layer names");
        // A given list replaces the built-in "Default", so its first name becomes layer 0; without
        // "layers" that default stays.
        list.layers.names.clear();
        for (size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_string())
                throw DataError(name, "layers[" + std::to_string(i) + "]", "expected a text");
            list.layers.names.push_back(l[i].get<std::string>());
        }
    }
    return list;
}

// Gives -1 for an unknown name, and the first match when two scenes share one.
int SceneList::indexOf(std::string_view n) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == n) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
