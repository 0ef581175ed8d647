#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/ContentFiles.hpp"
#include "platform/data/Layers.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/ObjectPlan.hpp"
#include "platform/data/Template.hpp"

namespace platform {

class Registry;
class Scene;
class SceneObject;

// A parsed scene file, not yet built.
struct LoadedFile {
    std::string file;
    // Held apart so that the headers naming a load stay free of the JSON library.
    std::shared_ptr<nlohmann::json> json;
    std::string error;  // set when the file could not be read or parsed
};

// Builds scenes and template copies from JSON scene data. Scene files hold
//   { "objects": [ object, ... ] }
// and an object is
//   { "id", "name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//     "template": "@name" (a copy of a template, then these keys override its placement),
//     "components": [ { "type": "Name", field: value, ... } ], "children": [ object, ... ] }.
// Everything is checked; a fault throws DataError with the file, the JSON path and the reason.
class SceneLoader {
public:
    // Content is read through `files`, which must outlive the loader.
    SceneLoader(const Registry& registry, const ContentFiles& files);

    void setLayers(LayerTable layers) { layers_ = std::move(layers); }
    // With threads, buildScene reads and parses the templates a scene names on other threads
    // while it builds (the endless scene names a hundred map pieces). Off by default.
    void setThreads(bool on) { threads_ = on; }
    const LayerTable& layers() const { return layers_; }
    const Registry& registry() const { return *registry_; }
    const ContentFiles& files() const { return *files_; }

    // Reads and parses a file that the program names (comments allowed); safe on another thread.
    static LoadedFile readFile(const std::filesystem::path& file);
    // Reads and parses a content file ("scenes/menu.json"), as readFile does; safe on another thread.
    static LoadedFile readContent(const ContentFiles& files, const std::string& relative);
    // Parses scene data given as text, as readFile does; `label` names it in errors.
    static LoadedFile parseText(std::string_view text, std::string label);
    // Builds every object of a parsed scene file into `scene` (not yet live).
    void buildScene(Scene& scene, const LoadedFile& file);
    // Builds a fresh object tree from a template, not yet attached to any scene.
    std::unique_ptr<SceneObject> instantiate(const Template& tpl);
    // An asset path checked before (nullptr if not), and the way to remember one.
    const AssetPath* knownAsset(const std::string& relative) const;
    const AssetPath& rememberAsset(AssetPath asset);
    // The template scenes/templates/<name>.json, loaded and checked once; throws DataError.
    Template findTemplate(const std::string& name);

    // Builds one object description (and its children) in `ctx`.
    std::unique_ptr<SceneObject> buildObject(const nlohmann::json& j, LoadContext& ctx,
                                             const std::string& path);

private:
    // The plan of a template that built once without fault, and building from one.
    const ObjectPlan& planOf(const TemplateData& tpl);
    ObjectPlan makePlan(const nlohmann::json& j, LoadContext& ctx, const std::string& path);
    std::unique_ptr<SceneObject> build(const ObjectPlan& plan, LoadContext& ctx);

    class Deeper;
    // The template files of a scene being read and parsed meanwhile, by template name.
    struct Prefetch;
    // Starts the threads of `prefetch_` on the templates `root` names, if it is worth it.
    void prefetchTemplates(const nlohmann::json& root);

    const Registry* registry_;
    const ContentFiles* files_;
    LayerTable layers_;
    std::unordered_map<std::string, std::shared_ptr<TemplateData>> templates_;
    // The templates being copied into the object under construction, outermost first: one that
    // appears again would copy itself without end.
    std::vector<std::string> expanding_;
    // Asset paths found and checked once: a spawn need not ask the disk again.
    std::unordered_map<std::string, AssetPath> assets_;
    std::unordered_map<const TemplateData*, std::unique_ptr<ObjectPlan>> plans_;
    bool threads_ = false;
    std::shared_ptr<Prefetch> prefetch_;  // during buildScene only; its end waits for the threads
    // How deep the build is in objects and templates, and the templates it is inside, outermost first.
    int depth_ = 0;
    std::vector<std::string> chain_;
};

}  // namespace platform
