#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Stage mode: a body leaving this area asks for the next map piece and advances the progress bar.
class ChangeMap final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<ChangeMap>&) {}

private:
    void onTriggerExit(platform::Collider& other) override;
};
