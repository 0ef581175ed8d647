#include "planner/PlanPoses.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "planner/PlanShape.hpp"

namespace {

// Box2D keeps polygons this far apart (its polygon radius).
constexpr float kPolygonSkin = 0.01f;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Span {
    float lo = kInf, hi = -kInf;
    void add(float y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    bool empty() const { return lo > hi; }
};

// Heights y at which a disc of radius d centred at (x, y) overlaps the convex polygon: the line x
// crosses the polygon grown by d where it crosses an edge moved out by d or a corner's arc. Two
// points make a segment, which grown by d is a capsule. For `count` radii at once, which share
// the polygon's winding and edge normals; the winding is also handed back, and when `edges` is given
// (room for n), each edge's outward normal and length.
// The radii come `count` at a time, known when compiled, so that their loops unroll.
template <size_t count>
void polygonSpansOf(const glm::vec2* pts, size_t n, float x, const float* d, Span* spans, float& winding,
                    glm::vec3* edges) {
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        area += a.x * b.y - a.y * b.x;
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    winding = turn;
    for (size_t k = 0; k < count; ++k) spans[k] = Span{};
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 v = pts[i];
        const float dx = v.x - x;
        for (size_t k = 0; k < count; ++k)
            if (std::abs(dx) <= d[k]) {
                const float dy = std::sqrt(d[k] * d[k] - dx * dx);
                spans[k].add(v.y - dy);
                spans[k].add(v.y + dy);
            }
        const glm::vec2 w = pts[i + 1 < n ? i + 1 : 0];
        const glm::vec2 edge = w - v;
        const float len = glm::length(edge);
        if (edges) edges[i] = glm::vec3(0.0f, 0.0f, len);
        if (len <= 0.0f) continue;
        const glm::vec2 out = glm::vec2(edge.y, -edge.x) * (turn / len);
        if (edges) edges[i] = glm::vec3(out, len);
        for (size_t k = 0; k < count; ++k) {
            const glm::vec2 a = v + out * d[k], b = w + out * d[k];
            if ((a.x - x) * (b.x - x) <= 0.0f && a.x != b.x)
                spans[k].add(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
    }
}

void polygonSpans(const glm::vec2* pts, size_t n, float x, const float* d, Span* spans, size_t count,
                  float& winding, glm::vec3* edges) {
    switch (count) {
        case 1:
            return polygonSpansOf<1>(pts, n, x, d, spans, winding, edges);
        case 2:
            return polygonSpansOf<2>(pts, n, x, d, spans, winding, edges);
        default:
            return polygonSpansOf<3>(pts, n, x, d, spans, winding, edges);
    }
}

Span circleSpan(glm::vec2 c, float radius, float x, float d) {
    Span s;
    const float reach = radius + d, dx = c.x - x;
    if (std::abs(dx) <= reach) {
        const float dy = std::sqrt(reach * reach - dx * dx);
        s.add(c.y - dy);
        s.add(c.y + dy);
    }
    return s;
}

}  // namespace

void PlanPoses::reset(const PlanWorld& world, float margin, int frames, bool fromNothing) {
    world_ = &world;
    margin_ = margin;
    // A circle round each outline, to pass over at once the shapes nowhere near the column.
    bounds_.clear();
    bounds_.reserve(world.shapes.size());
    for (const PlanShape& shape : world.shapes) {
        Bound b{shape.centre, shape.radius};
        if (!shape.circle && !shape.points.empty()) {
            b.centre = glm::vec2(0.0f);
            for (const glm::vec2 p : shape.points) b.centre += p;
            b.centre /= static_cast<float>(shape.points.size());
            b.radius = 0.0f;
            for (const glm::vec2 p : shape.points) b.radius = std::max(b.radius, glm::length(p - b.centre));
        }
        bounds_.push_back(b);
    }
    // The widest reach a span asks for, with room for the rounding of turned points.
    const float reach =
        std::max(world.radius + std::max(margin, 0.0f), world.checkRadius) + kPolygonSkin + 0.01f;
    reaches_.clear();
    walls_.clear();
    for (size_t i = 0; i < world.shapes.size(); ++i) {
        const PlanShape& shape = world.shapes[i];
        const Bound& b = bounds_[i];
        const float cutoff = b.radius + reach;
        reaches_.push_back({cutoff, glm::length(b.centre - world.planetCentre)});
        if (!shape.isSoft() &&
            (shape.motion != PlanShape::Motion::Fixed || std::abs(b.centre.x - world.column) <= cutoff))
            walls_.push_back(static_cast<uint32_t>(i));
    }
    stepsInFrame_.assign(static_cast<size_t>(frames) + 1, 0);
    // The engine's accumulator, with its float step compared and subtracted in double.
    double acc = world.accumulator;
    for (int n = 1; n <= frames; ++n) {
        acc += static_cast<double>(world.frameTime);
        int steps = 0;
        while (world.fixedStep > 0.0f && acc >= world.fixedStep && steps < 5) {
            acc -= world.fixedStep;
            ++steps;
        }
        if (steps == 5 && acc > world.fixedStep) acc = 0.0;
        stepsInFrame_[static_cast<size_t>(n)] = steps;
    }
    // During frame n's steps, bodies reach the pose their objects took in frame n - 1's tick. No
    // step is taken in frame 0, so its pose stays empty.
    poses_.resize(static_cast<size_t>(frames) + 1);
    Room room;
    room.lookAt.assign(world.shapes.size(), 0);
    poses_[0] = Pose{};
    for (int n = 1; n <= frames; ++n)
        poseInto(poses_[static_cast<size_t>(n)], static_cast<float>(n - 1) * world.frameTime, room,
                 fromNothing ? -1 : n);
}

PlanPoses::Pose PlanPoses::poseAt(float seconds) const {
    Pose pose;
    Room room;
    poseInto(pose, seconds, room, -1);
    return pose;
}

void PlanPoses::poseInto(Pose& pose, float seconds, Room& room, int frame) const {
    const PlanWorld& w = *world_;
    std::vector<glm::vec2>& pts = room.pts;
    std::vector<glm::vec3>& edges = room.edges;
    pose.solids.clear();
    pose.grounds.clear();
    pose.hazards.clear();
    pose.exits.clear();
    pose.enters.clear();
    pose.points.clear();
    pose.edges.clear();
    pose.reachLo = kInf;
    pose.reachHi = -kInf;
    const float turn = glm::radians(w.planetDegreesPerSecond * seconds);
    const float c = std::cos(turn), s = std::sin(turn);
    const glm::vec2 pc = w.planetCentre;
    auto turned = [&](glm::vec2 p) {
        const glm::vec2 d = p - pc;
        return pc + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    const float x = w.column;
    // How far a turning point may move along x from one frame's pose to the next, at most, and
    // what the rounding of a turned point may add to a distance.
    const float frameTurn = std::abs(glm::radians(w.planetDegreesPerSecond * w.frameTime)) * 1.01f;
    const float rounding = 1e-3f + 1e-5f * (std::abs(pc.x) + std::abs(pc.y));
    for (const uint32_t i : walls_) {
        const PlanShape& shape = w.shapes[i];
        if (shape.motion == PlanShape::Motion::Planet) {
            if (frame >= 0 && frame < room.lookAt[i]) continue;  // still far off, as found before
            const Reach& r = reaches_[i];
            const float apart = std::abs(turned(bounds_[i].centre).x - x) - r.cutoff;
            if (apart > 0.0f) {  // every span of it would be empty
                // Nor can it come near in the frames it takes to turn that far.
                const float slack = apart - rounding - 1e-5f * r.arm;
                if (frame >= 0 && slack > 0.0f) {
                    const float frames = slack / (r.arm * frameTurn);  // not a number: look again
                    if (frames >= 1e6f) {
                        room.lookAt[i] = std::numeric_limits<int>::max();
                    } else if (frames >= 1.0f) {
                        room.lookAt[i] = frame + static_cast<int>(frames);
                    }
                }
                continue;
            }
        }
        glm::vec2 centre = shape.centre;
        float radius = shape.radius;
        glm::vec2 swept[2];  // a line segment the circle sweeps, for an uncertain flight
        bool sweeps = false;
        switch (shape.motion) {
            case PlanShape::Motion::Fixed:
                pts.assign(shape.points.begin(), shape.points.end());
                break;
            case PlanShape::Motion::Planet:
                centre = turned(centre);
                pts.resize(shape.points.size());
                for (size_t k = 0; k < pts.size(); ++k) pts[k] = turned(shape.points[k]);
                break;
            case PlanShape::Motion::Linear: {
                pts.assign(shape.points.begin(), shape.points.end());
                const glm::vec2 move = shape.velocity * seconds;
                centre += move;
                glm::vec2 mid{0.0f};
                for (auto& p : pts) {
                    p += move;
                    mid += p / static_cast<float>(pts.size());
                }
                if ((shape.circle ? centre.x : mid.x) < shape.vanishX) continue;
                // A random speed from frame to frame: the error grows with the square root of time.
                // Kept clear of by two spreads.
                const float grow = 2.0f * shape.spread * std::sqrt(std::max(seconds, 0.0f));
                const float speed = glm::length(shape.velocity);
                if (shape.circle && speed > 0.0f) {
                    // Only its speed is uncertain: it may be anywhere along its line of flight.
                    const glm::vec2 along = shape.velocity * (grow / speed);
                    swept[0] = centre - along;
                    swept[1] = centre + along;
                    sweeps = true;
                } else if (shape.circle) {
                    radius += grow;
                } else {
                    for (auto& p : pts) {
                        const glm::vec2 d = p - mid;
                        const float len = glm::length(d);
                        if (len > 0.0f) p += d * (grow / len);
                    }
                }
                break;
            }
        }
        const float skin = shape.circle ? 0.0f : kPolygonSkin;
        // The column's spans of the shape grown by the character's body, by that and the margin,
        // and (for ground) by the feet's reach, as far as the role needs them.
        const int id = static_cast<int>(i);
        const float body = w.radius + skin;
        const bool solid = shape.role == PlanShape::Role::Solid,
                   hazard = shape.role == PlanShape::Role::Hazard;
        const float reaches[3] = {body, body + margin_, w.checkRadius + skin};
        const size_t asked = solid && shape.ground ? 3 : solid || hazard ? 2 : 1;
        Span spans[3];
        float winding = 1.0f;
        if (sweeps) {
            const float grown[3] = {radius + reaches[0], radius + reaches[1], radius + reaches[2]};
            float unused = 1.0f;
            polygonSpans(swept, 2, x, grown, spans, asked, unused, nullptr);
        } else if (shape.circle) {
            for (size_t k = 0; k < asked; ++k) spans[k] = circleSpan(centre, radius, x, reaches[k]);
        } else {
            edges.resize(pts.size());
            polygonSpans(pts.data(), pts.size(), x, reaches, spans, asked, winding,
                         solid ? edges.data() : nullptr);
        }
        const Span& near = spans[0];
        const Span& far = spans[1];
        switch (shape.role) {
            case PlanShape::Role::Solid: {
                if (far.empty()) break;
                Solid s{{near.lo, near.hi, far.lo, far.hi, id},
                        shape.circle,
                        centre,
                        radius,
                        static_cast<uint32_t>(pose.points.size()),
                        static_cast<uint32_t>(pts.size()),
                        pc,
                        0.0f,
                        glm::vec2(0.0f)};
                pose.points.insert(pose.points.end(), pts.begin(), pts.end());
                if (!shape.circle) pose.edges.insert(pose.edges.end(), edges.begin(), edges.end());
                if (shape.motion == PlanShape::Motion::Planet)
                    s.spin = glm::radians(w.planetDegreesPerSecond);
                if (shape.motion == PlanShape::Motion::Linear) s.velocity = shape.velocity;
                if (!shape.circle) s.winding = winding;
                pose.solids.push_back(s);
                if (shape.ground) {
                    const Span& feet = spans[2];
                    if (!feet.empty())
                        pose.grounds.push_back({feet.lo - w.feetOffset, feet.hi - w.feetOffset,
                                                feet.lo - w.feetOffset, feet.hi - w.feetOffset, id});
                }
                break;
            }
            case PlanShape::Role::Hazard: {
                if (!far.empty()) pose.hazards.push_back({near.lo, near.hi, far.lo, far.hi, id});
                break;
            }
            case PlanShape::Role::Exit:
            case PlanShape::Role::Enter: {
                if (near.empty()) break;
                auto& list = shape.role == PlanShape::Role::Exit ? pose.exits : pose.enters;
                list.push_back({near.lo, near.hi, near.lo, near.hi, id});
                break;
            }
        }
    }
    for (const Solid& solid : pose.solids) {
        pose.reachLo = std::min(pose.reachLo, solid.range.farLo);
        pose.reachHi = std::max(pose.reachHi, solid.range.farHi);
    }
    for (const auto* list : {&pose.grounds, &pose.hazards, &pose.exits, &pose.enters})
        for (const Range& r : *list) {
            pose.reachLo = std::min({pose.reachLo, r.lo, r.farLo});
            pose.reachHi = std::max({pose.reachHi, r.hi, r.farHi});
        }
}

PlanPoses::Contact PlanPoses::contactOf(const Solid& solid, const Pose& pose, glm::vec2 c) {
    // The nearest point of the outline and the direction from it to the character.
    glm::vec2 q, n;
    if (solid.circle) {
        const glm::vec2 d = c - solid.centre;
        const float len = glm::length(d);
        n = len > 0.0f ? d / len : glm::vec2(0.0f, 1.0f);
        q = solid.centre + n * solid.radius;
    } else {
        const glm::vec2* const pts = pose.points.data() + solid.first;
        const glm::vec3* const sides = pose.edges.data() + solid.first;
        const size_t count = solid.count;
        float best = kInf, deepest = -kInf;
        glm::vec2 insideNormal{0.0f, 1.0f};
        bool outside = false;
        for (size_t i = 0; i < count; ++i) {
            const glm::vec2 a = pts[i], b = pts[i + 1 < count ? i + 1 : 0], e = b - a;
            const float len = sides[i].z;
            if (len <= 0.0f) continue;
            const glm::vec2 out(sides[i].x, sides[i].y);
            const float side = glm::dot(c - a, out);
            if (side > 0.0f) outside = true;
            if (side > deepest) {
                deepest = side;
                insideNormal = out;
            }
            const float t = std::clamp(glm::dot(c - a, e) / (len * len), 0.0f, 1.0f);
            const glm::vec2 p = a + e * t;
            const float d = glm::length(c - p);
            if (d < best) {
                best = d;
                q = p;
            }
        }
        if (outside && best > 0.0f) {
            n = (c - q) / best;
        } else {
            n = insideNormal;
            q = c - insideNormal * deepest;
        }
    }
    constexpr float kFlat = 0.7f;  // steeper than about 45 degrees counts as a side
    if (n.y >= kFlat) return Contact::Above;
    if (n.y <= -kFlat) return Contact::Below;
    const glm::vec2 arm = q - solid.pivot;
    const glm::vec2 v = solid.velocity + solid.spin * glm::vec2(-arm.y, arm.x);
    return glm::dot(v, n) > 0.2f ? Contact::Pushing : Contact::Parting;
}
