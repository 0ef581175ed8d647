/*
 * Passes velocity, teleports and life-cycle events on to the physics world. A set record_ means
 * the body is in that world, so hiding, removal and destruction test it before asking to be taken
 * out. Drawing between steps needs no call to the world: it uses the move kept from the last step.
 */
#include "platform/physics/Body.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

Body::~Body() {
    if (record_) record_->world->bodyHidden(*this);
}

void Body::fields(Fields<Body>& f) {
    f("kind", &Body::kind);
    f("gravityScale", &Body::gravityScale);
    f("freezeX", &Body::freezeX);
    f("freezeRotation", &Body::freezeRotation);
    f("mass", &Body::mass);
    f("linearDamping", &Body::linearDamping);
}

glm::vec2 Body::velocity() const {
    return record_ ? record_->world->velocity(*this) : velocity_;
}

void Body::setVelocity(glm::vec2 v) {
    // Without a scene there is no world to tell, and the call does nothing.
    if (object().scene()) object().scene()->physics().impl().setVelocity(*this, v);
}

void Body::setPosition(glm::vec2 p) {
    if (object().scene()) object().scene()->physics().impl().teleport(*this, p);
}

void Body::onShow() {
    scene().physics().impl().bodyShown(*this);
}

void Body::onHide() {
    if (record_) record_->world->bodyHidden(*this);
}

void Body::onRemove() {
    if (record_) record_->world->bodyHidden(*this);
}

}  // namespace platform

namespace platform {

glm::vec2 Body::drawOffset(float alpha) const {
    const glm::vec3 now = object().position();
    // Moved by game code (a teleport, a revive) since the step: draw it where it is.
    if (glm::vec2(now.x, now.y) != stepTo_) return glm::vec2(0.0f);
    const float a = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    // Counts back from the pose after the step: a move from x 0 to 1 with alpha 0.25 gives -0.75,
    // and alpha 1 gives no offset.
    return (stepFrom_ - stepTo_) * (1.0f - a);
}

}  // namespace platform
