#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A hazard: every entry of a body carrying the player controller takes 100 health.
class Damageable final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<Damageable>&) {}

private:
    void onTriggerEnter(platform::Collider& other) override;
};
