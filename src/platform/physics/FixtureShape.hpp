#pragma once
// Private to the physics folder.
#include <string>

#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

class Collider;

// A collider's Box2D shape in the frame of the body it belongs to: a circle's radius times the
// object's larger scale, a polygon's corners through the object's whole world transform. What
// Box2D would assert on or quietly change is refused with the reason: a radius below its slop, a
// corner count outside 3..8, corners it would weld together, a concave or self-crossing outline,
// no area, numbers that are not finite.
class FixtureShape {
public:
    FixtureShape() = default;
    FixtureShape(const FixtureShape&) = delete;
    FixtureShape& operator=(const FixtureShape&) = delete;

    // Builds the shape for a body whose pose is `bodyFrame`; false, with `error`, when it cannot.
    bool build(const Collider& c, const Pose2& bodyFrame, std::string& error);
    // The built shape; valid while this lives.
    const b2Shape* shape() const { return built_; }

private:
    b2CircleShape circle_;
    b2PolygonShape polygon_;
    const b2Shape* built_ = nullptr;
};

}  // namespace platform
