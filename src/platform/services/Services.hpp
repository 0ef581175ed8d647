#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform {

// The outside services the game talks to, one per interface. A service not registered reads as
// the interface's null form (T::null()), never as a null pointer.
class Services {
public:
    template <class T>
    T& get() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? T::null() : *static_cast<T*>(it->second.get());
    }
    template <class T>
    void set(std::unique_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
    }
    template <class T>
    void reset() {
        services_.erase(std::type_index(typeid(T)));
    }
    void clear() { services_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace platform
