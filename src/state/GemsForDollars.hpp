#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A placeholder of the shop screen; it has no behaviour.
class GemsForDollars final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<GemsForDollars>&) {}
};
