/*
 * Moves its object down and to the left each frame, and puts it back at a random point once its x
 * has fallen below the border.
 */
#include "run/Comet2.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace {
constexpr float kBorder = -1000.0f;
}

void Comet2::frameTick() {
    Ypos = platform::Random::range(500, 2500);
    Xpos = platform::Random::range(700, 1500);
    // A draw of 200 moves the object 5 * 200 = 1000 units per second along each axis; the factor
    // changes from frame to frame.
    speed = platform::Random::range(100, 300);

    auto& o = object();
    if (o.position().x > kBorder)
        o.translate(glm::vec3(-5.0f, -5.0f, 0.0f) * static_cast<float>(speed) * time().deltaTime);
    if (o.position().x < kBorder) o.setPosition({static_cast<float>(Xpos), static_cast<float>(Ypos), 0.0f});
}
