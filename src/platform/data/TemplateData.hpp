#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A stored object description from which copies are spawned (scenes/templates/<name>.json).
struct TemplateData {
    std::string name;
    std::string file;       // for error messages
    nlohmann::json object;  // the object description, already checked by the loader
};

}  // namespace platform
