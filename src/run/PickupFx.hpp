#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/Template.hpp"

// Spawns an effect (a sound) where the character takes a pickup that spawns none itself: the
// crystal. It sits beside the pickup's own component, which removes the object.
class PickupFx final : public platform::Component {
public:
    // Spawned at the pickup's position, with no rotation.
    platform::Template fx;

    static void fields(platform::Fields<PickupFx>& f);

private:
    void onTriggerEnter(platform::Collider& other) override;
};
