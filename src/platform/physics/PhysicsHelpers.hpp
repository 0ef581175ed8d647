#pragma once
// Private to the physics folder: small conversions its parts share.
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/FloatBits.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform::physics {

constexpr float kTwoPi = 6.2831853071795864f;

// The turn about z of a rotation: where its x axis points, as the camera sees it.
inline float angleOf(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

inline Pose2 poseOf(const SceneObject& o) {
    const glm::vec3 p = o.position();
    return {{p.x, p.y}, angleOf(o.rotation())};
}

inline bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool finite(const Pose2& p) {
    return finite(p.position) && std::isfinite(p.angle);
}
inline bool samePose(const Pose2& a, const Pose2& b) {
    return a.position == b.position && a.angle == b.angle;
}

// Bit for bit, so that a NaN set by code counts as one change rather than one per step.
inline bool same(float a, float b) {
    return floatBits(a) == floatBits(b);
}

// Into [-pi, pi]: a body turns the short way round to its object's angle.
inline float wrapAngle(float a) {
    return std::remainder(a, kTwoPi);
}

// A world point in the frame of a pose.
inline glm::vec2 toLocal(const Pose2& frame, glm::vec2 world) {
    const glm::vec2 d = world - frame.position;
    const float c = std::cos(frame.angle), s = std::sin(frame.angle);
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

// The object's names from the root down, as error lines show it.
inline std::string pathOf(const SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

// The Body on the object or its nearest ancestor that has one.
inline Body* nearestBody(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (auto* b = p->get<Body>()) return b;
    return nullptr;
}

// Objects waiting for removal at the end of the frame count as gone already.
inline bool present(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->removing()) return false;
    return true;
}

}  // namespace platform::physics
