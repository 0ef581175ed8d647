#pragma once
#include <vector>

#include "platform/data/Binding.hpp"

namespace platform {

// The value-changed event of sliders and scroll bars.
struct ValueEvent {
    // Calls each binding in order; one whose operation takes a float and that gives no argument
    // receives `value`.
    static void fire(const std::vector<Binding>& bindings, float value);
};

}  // namespace platform
