/*
 * Takes health directly from the player controller found on the entering object; bodies without
 * one are ignored.
 */
#include "run/Damageable.hpp"

#include "platform/physics/Collider.hpp"
#include "run/PlayerMovement.hpp"

void Damageable::onTriggerEnter(platform::Collider& other) {
    if (auto* player = other.object().get<PlayerMovement>()) player->health -= 100.0f;
}
