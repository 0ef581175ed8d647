#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A stored object description from which copies are spawned (scenes/templates/<name>.json).
struct TemplateData {
    std::string name;
    std::string file;       // for error messages
    nlohmann::json object;  // the object description, already checked by the loader
};

// A scene-set reference to a template ("@name" in scene data).
class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
    bool valid() const { return data_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const TemplateData& data() const { return *data_; }
    const std::string& name() const;
    const std::shared_ptr<const TemplateData>& shared() const { return data_; }

private:
    std::shared_ptr<const TemplateData> data_;
};

}  // namespace platform
