#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A decoration that turns about its own axes.
class Bird final : public platform::Component {
public:
    // Turning speed about the own x, y and z axes, degrees per second.
    glm::vec3 rotate{0.0f};

    // Lists the scene-set fields.
    static void fields(platform::Fields<Bird>& f) { f("rotate", &Bird::rotate); }

private:
    void frameTick() override;
};
