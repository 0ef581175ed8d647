/*
 * Keeps the component types in one vector, with two maps holding positions in it, so a type can be
 * looked up by name or by C++ class. Both lookups give nullptr when nothing matches.
 */
#include "platform/data/Registry.hpp"

#include <stdexcept>

namespace platform {

const FieldInfo* ComponentType::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ComponentType::op(const std::string& n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

void Registry::insert(ComponentType type) {
    // Both checks come before the first write, so a refused type leaves the registry unchanged.
    // find hands out pointers into types_, which a later insert may move, so register first.
    if (byName_.count(type.name)) throw std::logic_error("component type registered twice: " + type.name);
    if (byType_.count(type.type)) throw std::logic_error("component class registered twice: " + type.name);
    byName_[type.name] = types_.size();
    byType_.emplace(type.type, types_.size());
    types_.push_back(std::move(type));
}

const ComponentType* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &types_[it->second];
}

const ComponentType* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &types_[it->second];
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t.name);
    return out;
}

}  // namespace platform
