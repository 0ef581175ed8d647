#include "platform/physics/Body.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

Body::~Body() {
    if (record_) record_->world->bodyHidden(*this);
}

void Body::fields(Fields<Body>& f) {
    f("kind", &Body::kind)("gravityScale", &Body::gravityScale)("freezeX", &Body::freezeX)(
        "freezeRotation", &Body::freezeRotation)("mass", &Body::mass)("linearDamping", &Body::linearDamping);
}

glm::vec2 Body::velocity() const {
    return record_ ? record_->world->velocity(*this) : velocity_;
}

void Body::setVelocity(glm::vec2 v) {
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
