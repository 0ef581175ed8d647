#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Turns the run's planet at 60 degrees per second about the depth axis.
class PlanetRotate final : public platform::Component {
public:
    // Turning speed, degrees per second; fixed, not scene-set.
    glm::vec3 pRotate{0.0f, 0.0f, 60.0f};

    // No scene-set fields.
    static void fields(platform::Fields<PlanetRotate>&) {}

private:
    void frameTick() override;
};
