#include "platform/ui/ValueEvent.hpp"

#include <variant>

namespace platform {

void ValueEvent::fire(const std::vector<Binding>& bindings, float value) {
    // A handler may hide or rebuild the control; work on a copy of the list.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) {
        Component* target = b.target.get();
        if (!target || !b.op) continue;
        if (b.op->argKind == 2 && std::holds_alternative<std::monostate>(b.arg))
            b.op->call(*target, OpArg{value});
        else if (b.op->argKind == 0 || !std::holds_alternative<std::monostate>(b.arg))
            b.op->call(*target, b.arg);
        // Any other binding lacks the argument its operation needs; calling it would throw.
    }
}

}  // namespace platform
