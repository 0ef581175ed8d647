#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Endless mode: a body leaving this area asks for the next map piece.
class PortalChanger final : public platform::Component {
public:
    // No scene-set fields.
    static void fields(platform::Fields<PortalChanger>&) {}

private:
    void onTriggerExit(platform::Collider& other) override;
};
