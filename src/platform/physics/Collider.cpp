/*
 * Passes a collider's showing, hiding, removal and destruction on to the physics world. record_
 * leads to the owning body's record and from there to the world, so it is tested before each use.
 */
#include "platform/physics/Collider.hpp"

#include <cstdio>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

Collider::~Collider() {
    if (record_) record_->owner->world->colliderHidden(*this);
}

Body* Collider::body() const {
    // A collider with a body of its own has a record but no component, which also gives nullptr.
    return record_ ? record_->owner->component.get() : nullptr;
}

glm::vec2 Collider::worldCentre() const {
    if (record_) return record_->owner->world->worldCentre(*this);
    const glm::vec3 p = object().position();
    return {p.x, p.y};
}

void Collider::onShow() {
    scene().physics().impl().colliderShown(*this);
}

void Collider::onHide() {
    if (record_) record_->owner->world->colliderHidden(*this);
}

void Collider::onRemove() {
    if (record_) record_->owner->world->colliderHidden(*this);
}

}  // namespace platform
