#pragma once
#include <memory>
#include <string>

namespace platform {

// A stored object description (TemplateData.hpp): only the loader reads it, so the headers that
// name templates stay free of the JSON library.
struct TemplateData;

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
