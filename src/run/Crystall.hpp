#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A crystal: the character's touch pays one crystal.
class Crystall final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<Crystall>&) {}

private:
    void onTriggerEnter(platform::Collider& other) override;
};
