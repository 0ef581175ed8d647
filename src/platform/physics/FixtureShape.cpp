/*
 * Builds a Box2D circle or polygon from a collider's local outline. Points go from the object's
 * local space to world space and then into the body's frame, and the checks run on the result, so
 * the object's scale counts in them. A polygon passes checkConvex before it reaches Box2D. The
 * shape handed out points into this object's own members, so it must not outlive it.
 */
#include "platform/physics/FixtureShape.hpp"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/log/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsHelpers.hpp"

namespace platform {

namespace {

using physics::finite;

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool checkConvex(const std::vector<glm::vec2>& pts, std::string& error) {
    const size_t n = pts.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) {
        error = "a polygon needs 3 to 8 points, got " + std::to_string(n);
        return false;
    }
    // This comes before the distance and area tests, because comparisons with NaN are false and
    // would let such points through.
    for (const auto& p : pts) {
        if (!finite(p)) {
            error = "a point is not a finite number";
            return false;
        }
    }
    // Compares every pair, not just neighbours, so an outline that comes back to an earlier corner
    // is refused too.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (glm::length(pts[i] - pts[j]) < b2_linearSlop) {
                error = "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " +
                        Log::number(b2_linearSlop) + " units";
                return false;
            }
        }
    }
    // Shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, and half of
    // that is 1. The same corners in clockwise order give -1.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) area += cross(pts[i], pts[(i + 1) % n]);
    area *= 0.5f;
    if (std::abs(area) <= b2_linearSlop * b2_linearSlop) {
        error = "the polygon has no area";
        return false;
    }
    // Convex: every point lies on the inner side of every edge (or on its line).
    const float side = area > 0.0f ? 1.0f : -1.0f;
    // side flips the test for clockwise outlines, which a mirrored object scale can produce. The
    // tolerance grows with both lengths, so it limits the angle rather than the distance, and
    // rounding does not fail corners that lie on an edge's line.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], edge = pts[(i + 1) % n] - a;
        for (size_t j = 0; j < n; ++j) {
            const glm::vec2 d = pts[j] - a;
            if (side * cross(edge, d) < -1e-6f * glm::length(edge) * glm::length(d)) {
                error = "the points do not go round a convex outline";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool FixtureShape::build(const Collider& c, const Pose2& bodyFrame, std::string& error) {
    // Cleared first, so a failed build leaves shape() null instead of pointing at an earlier
    // result.
    built_ = nullptr;
    // The shape goes into the body's frame: the collider's object may sit below the body's object.
    const glm::mat4 m = c.object().worldMatrix();
    auto toBody = [&](glm::vec2 p) {
        const glm::vec4 w = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
        return physics::toLocal(bodyFrame, glm::vec2(w.x, w.y));
    };
    ColliderShape shape;
    if (!c.localShape(shape, error)) return false;
    if (shape.kind == ColliderShape::Kind::Circle) {
        const glm::vec3 s = c.object().lossyScale();
        // A circle cannot be stretched, so the larger scale wins: radius 0.5 at scale (2, -3)
        // becomes 1.5. abs keeps a mirrored object's radius positive.
        const float radius = shape.radius * std::max(std::abs(s.x), std::abs(s.y));
        const glm::vec2 centre = toBody(shape.centre);
        if (!(radius >= b2_linearSlop) || !std::isfinite(radius)) {
            error = "the radius comes to " + Log::number(radius) +
                    " with the object's scale; it must be at least " + Log::number(b2_linearSlop);
            return false;
        }
        if (!finite(centre)) {
            error = "the centre is not a finite number";
            return false;
        }
        circle_.m_radius = radius;
        circle_.m_p.Set(centre.x, centre.y);
        built_ = &circle_;
        return true;
    }
    std::vector<glm::vec2> pts;
    for (const auto& p : shape.points) pts.push_back(toBody(p));
    if (!checkConvex(pts, error)) return false;
    // The fixed array is large enough because checkConvex has already refused more than
    // b2_maxPolygonVertices points.
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < pts.size(); ++i) v[i].Set(pts[i].x, pts[i].y);
    polygon_.Set(v, static_cast<int32>(pts.size()));
    built_ = &polygon_;
    return true;
}

}  // namespace platform
