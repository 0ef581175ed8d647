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
    // Calls the operation; does nothing when the target is gone or a needed argument is missing.
    void call() const { callWith(arg); }
    // Calls it with an event's value where the binding gives no argument of its own.
    void callWith(const OpArg& eventArg) const {
        auto* t = target.get();
        if (!t || !op) return;
        const OpArg& a = std::holds_alternative<std::monostate>(arg) ? eventArg : arg;
        if (static_cast<int>(a.index()) != op->argKind) return;
        op->call(*t, a);
    }
};

}  // namespace platform
