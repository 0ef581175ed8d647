#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace platform {

struct ComponentType;
struct FieldInfo;
struct TemplateData;

// A checked template object description with its lookups done once: the component types and
// fields found, the placement decoded and the error paths written, so a spawn only builds.
struct ObjectPlan {
    struct FieldLoad {
        const FieldInfo* field;
        const nlohmann::json* value;  // in the template's description, which outlives the plan
        std::string path;
    };
    struct ComponentPlan {
        const ComponentType* type;
        std::vector<FieldLoad> fields;
    };

    std::shared_ptr<const TemplateData> base;  // the template this object copies, if any
    std::optional<std::string> id;
    std::string idPath;
    std::optional<std::string> name, tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position, scale;
    std::optional<glm::quat> rotation;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
};

}  // namespace platform
