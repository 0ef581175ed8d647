#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/AssetPath.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/Layers.hpp"
#include "platform/data/Template.hpp"

namespace platform {

class SceneObject;
class Component;
class Registry;
class SceneLoader;

// State of one build of a file or template: its "#id" names and the references still to resolve.
class LoadContext {
public:
    LoadContext(SceneLoader& loader, std::string file) : loader_(&loader), file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
        throw DataError(file_, path, reason);
    }

    // Resolves "#id" or "#id/Type" after every object of the build exists.
    void defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void name(const std::string& id, SceneObject& object, const std::string& path);
    SceneObject& object(const std::string& id, const std::string& path) const;
    Component& component(const std::string& ref, const std::string& path) const;

    Template findTemplate(const std::string& name, const std::string& path);
    AssetPath asset(const std::string& relative, const std::string& path) const;
    const LayerTable& layers() const;
    const Registry& registry() const;
    SceneLoader& loader() const { return *loader_; }

    void resolve();

private:
    SceneLoader* loader_;
    std::string file_;
    std::unordered_map<std::string, SceneObject*> ids_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace platform
