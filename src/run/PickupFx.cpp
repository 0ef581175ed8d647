/*
 * Spawns the effect when a body tagged Player enters; for other bodies, or with no template set,
 * nothing happens.
 */
#include "run/PickupFx.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"

void PickupFx::fields(platform::Fields<PickupFx>& f) {
    f("fx", &PickupFx::fx);
}

void PickupFx::onTriggerEnter(platform::Collider& other) {
    if (other.object().tag != "Player" || !fx) return;
    scene().spawn(fx, object().position());
}
