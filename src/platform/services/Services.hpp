#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The engine's outside services (audio, ads, notifications, purchases, the clock), found by their
// interface type. A service interface T provides `static T& null()`, a do-nothing instance, which
// get<T>() hands out while none is set: callers never check for absence.
//
// Lifetime: a service set here is owned by the engine and destroyed after the scene has ended (so
// components may use services in onRemove), in the reverse order of registration. Main thread only.
class Services {
public:
    Services() = default;
    ~Services() { clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    T& get() const {
        const auto it = slots_.find(std::type_index(typeid(T)));
        return it != slots_.end() ? *static_cast<T*>(it->second.get()) : T::null();
    }

    template <class T>
    bool has() const {
        return slots_.contains(std::type_index(typeid(T)));
    }

    // Registers `service` for T, destroying the one it replaces. Null unregisters.
    template <class T>
    void set(std::unique_ptr<T> service) {
        reset<T>();
        if (!service) return;
        const std::type_index key(typeid(T));
        slots_.emplace(key, std::shared_ptr<void>(std::move(service)));
        order_.push_back(key);
    }

    // Unregisters and destroys T's service; get<T>() gives the null one again.
    template <class T>
    void reset() {
        const std::type_index key(typeid(T));
        const auto it = slots_.find(key);
        if (it == slots_.end()) return;
        std::erase(order_, key);
        // Moved out first: a service's destructor may look its own slot up.
        std::shared_ptr<void> doomed = std::move(it->second);
        slots_.erase(it);
        doomed.reset();
    }

    // Destroys every service, the last registered first.
    void clear() {
        while (!order_.empty()) {
            const std::type_index key = order_.back();
            order_.pop_back();
            const auto it = slots_.find(key);
            if (it == slots_.end()) continue;
            std::shared_ptr<void> doomed = std::move(it->second);
            slots_.erase(it);
            doomed.reset();
        }
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::vector<std::type_index> order_;
};

}  // namespace platform
