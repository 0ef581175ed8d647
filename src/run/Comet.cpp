#include "run/Comet.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

void Comet::fields(platform::Fields<Comet>& f) {
    f("otX1", &Comet::otX1);
    f("otX2", &Comet::otX2);
    f("otY1", &Comet::otY1);
    f("otY2", &Comet::otY2);
    f("border1", &Comet::border1);
    f("border2", &Comet::border2);
}

void Comet::frameTick() {
    // Drawn every tick in this order, whether or not the comet restarts, so replays stay in step.
    Ypos = platform::Random::range(otY1, otY2);
    Xpos = platform::Random::range(otX1, otX2);
    speed = platform::Random::range(2, 4);

    auto& o = object();
    if (o.position().x > static_cast<float>(border1))
        o.translate(glm::vec3(-5.0f, -5.0f, 0.0f) * static_cast<float>(speed) * time().deltaTime);
    if (o.position().x < static_cast<float>(border2))
        o.setPosition({static_cast<float>(Xpos), static_cast<float>(Ypos), 0.0f});
}
