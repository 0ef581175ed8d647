#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A star of the backdrop; it keeps the size and place the scene gives it.
class Star final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<Star>&) {}
};
