#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A placeholder that scenes attach to clickable objects; it has no behaviour.
class OnClick final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<OnClick>&) {}
};
