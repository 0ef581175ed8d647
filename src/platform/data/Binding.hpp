#pragma once
#include <string>

#include "platform/core/Tracked.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// A scene-data binding of an event to a component operation with an optional argument:
// { "target": "#id/Type", "op": "Name", "arg": 3 }.
struct Binding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;
    // Calls the operation; does nothing when the target is gone.
    void call() const {
        if (auto* t = target.get(); t && op) op->call(*t, arg);
    }
};

}  // namespace platform
