#include "planner/JumpPlanner.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <tuple>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

// Box2D keeps polygons this far apart (its polygon radius); a resting body sinks this far in.
constexpr float kPolygonSkin = 0.01f;
constexpr float kRestDepth = 0.005f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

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

// std::lround for floats, without the library call: the search rounds a few times per state.
long roundHalfAway(float x) {
    if (!(std::abs(x) < 1e9f)) return std::lround(x);
    const long whole = static_cast<long>(x);           // towards zero
    const float part = x - static_cast<float>(whole);  // exact for floats this small
    return whole + static_cast<long>(part >= 0.5f) - static_cast<long>(part <= -0.5f);
}

// Where along its line a comet is, as a few weighted samples of a normal spread; the middle three
// are its likely part.
constexpr float kZ[] = {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};
constexpr float kWeight[] = {0.092f, 0.241f, 0.332f, 0.241f, 0.092f};
// The frame's pose is where a comet was at the tick; by the steps it has moved on a little.
constexpr float kTimingSlack = 0.1f;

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

JumpPlanner::JumpPlanner(const PlanWorld& world, Options options) {
    reset(world, std::move(options));
}

void JumpPlanner::reset(const PlanWorld& world, Options options) {
    world_ = world;
    options_ = std::move(options);
    // A circle round each outline, to pass over at once the shapes nowhere near the column.
    bounds_.clear();
    bounds_.reserve(world_.shapes.size());
    for (const PlanShape& shape : world_.shapes) {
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
        std::max(world_.radius + std::max(options_.margin, 0.0f), world_.checkRadius) + kPolygonSkin + 0.01f;
    reaches_.clear();
    walls_.clear();
    for (size_t i = 0; i < world_.shapes.size(); ++i) {
        const PlanShape& shape = world_.shapes[i];
        const Bound& b = bounds_[i];
        const float cutoff = b.radius + reach;
        reaches_.push_back({cutoff, glm::length(b.centre - world_.planetCentre)});
        if (!isSoft(shape) &&
            (shape.motion != PlanShape::Motion::Fixed || std::abs(b.centre.x - world_.column) <= cutoff))
            walls_.push_back(static_cast<uint32_t>(i));
    }
    buildPoses();
}

void JumpPlanner::buildPoses() {
    const int frames = std::max(options_.frames, 0);
    stepsInFrame_.assign(static_cast<size_t>(frames) + 1, 0);
    // The engine's accumulator, with its float step compared and subtracted in double.
    double acc = world_.accumulator;
    for (int n = 1; n <= frames; ++n) {
        acc += static_cast<double>(world_.frameTime);
        int steps = 0;
        while (world_.fixedStep > 0.0f && acc >= world_.fixedStep && steps < 5) {
            acc -= world_.fixedStep;
            ++steps;
        }
        if (steps == 5 && acc > world_.fixedStep) acc = 0.0;
        stepsInFrame_[static_cast<size_t>(n)] = steps;
    }
    // During frame n's steps, bodies reach the pose their objects took in frame n - 1's tick. No
    // step is taken in frame 0, so its pose stays empty.
    poses_.resize(static_cast<size_t>(frames) + 1);
    PoseRoom room;
    room.lookAt.assign(world_.shapes.size(), 0);
    poses_[0] = Pose{};
    for (int n = 1; n <= frames; ++n)
        poseInto(poses_[static_cast<size_t>(n)], static_cast<float>(n - 1) * world_.frameTime, room,
                 options_.oneAtATime ? -1 : n);
    buildThreats();
}

bool JumpPlanner::isSoft(const PlanShape& shape) {
    return shape.role == PlanShape::Role::Hazard && shape.motion == PlanShape::Motion::Linear &&
           shape.circle && shape.spread > 0.0f;
}

void JumpPlanner::addFlight(const Flight& f) {
    const float reach = world_.radius + f.radius + kTimingSlack;
    const float speed = glm::length(f.velocity);
    if (!(speed > 0.0f)) return;
    const glm::vec2 along = f.velocity / speed;
    // A comet stays on a point of the column for about a mean chord of the reach circle over its
    // step per frame; dividing that out makes the sum over frames roughly the chance of a hit.
    const float perFrame = std::min(1.0f, speed * world_.frameTime / (0.5f * kPi * reach));
    const int frames = static_cast<int>(threats_.size()) - 1;
    auto meanAt = [&](int n) {
        const float flying = static_cast<float>(n - f.firstFrame) * world_.frameTime;
        return f.from + f.velocity * flying;
    };
    auto sigmaAt = [&](int n) {
        return f.spread * std::sqrt(std::max(static_cast<float>(n - 1) * world_.frameTime, 0.0f));
    };
    // Every sample still beyond reach to the right: nothing to note yet.
    auto farRight = [&](glm::vec2 mean, float sigma) {
        return mean.x - std::abs(along.x * sigma * kZ[0]) - 0.01f >= world_.column + reach;
    };
    int first = std::max(f.firstFrame, 1);
    if (f.velocity.x < 0.0f) {
        // Flying leftwards, a comet that is gone or within reach stays so on every later frame: the
        // frames before are passed over at once.
        int hi = frames + 1;
        while (first < hi) {
            const int mid = first + (hi - first) / 2;
            const glm::vec2 mean = meanAt(mid);
            if (!(mean.x < f.vanishX) && farRight(mean, sigmaAt(mid))) {
                first = mid + 1;
            } else {
                hi = mid;
            }
        }
    }
    for (int n = first; n <= frames; ++n) {
        const glm::vec2 mean = meanAt(n);
        if (mean.x < f.vanishX) break;
        const float sigma = sigmaAt(n);
        if (farRight(mean, sigma)) continue;
        bool near = false;
        for (size_t k = 0; k < std::size(kZ); ++k) {
            const glm::vec2 at = mean + along * (sigma * kZ[k]);
            const float dx = at.x - world_.column;
            if (std::abs(dx) >= reach) continue;
            near = true;
            const float dy = std::sqrt(reach * reach - dx * dx);
            threats_[static_cast<size_t>(n)].push_back(
                {at.y - dy, at.y + dy, f.chance * kWeight[k] * perFrame});
        }
        // Flying leftwards: once even the last sample is past the column, it is gone for good.
        if (!near && mean.x + along.x * sigma * kZ[0] < world_.column - reach) break;
    }
}

void JumpPlanner::walkFlight(const Flight& f, std::vector<FlightStep>& steps) const {
    // As addFlight() walks a flight in the air, keeping what the start's y has no part in.
    steps.clear();
    const float reach = world_.radius + f.radius + kTimingSlack;
    const float speed = glm::length(f.velocity);
    if (!(speed > 0.0f)) return;
    const glm::vec2 along = f.velocity / speed;
    const int frames = static_cast<int>(threats_.size()) - 1;
    auto flyingAt = [&](int n) { return static_cast<float>(n - f.firstFrame) * world_.frameTime; };
    auto meanXAt = [&](int n) { return f.from.x + f.velocity.x * flyingAt(n); };
    auto sigmaAt = [&](int n) {
        return f.spread * std::sqrt(std::max(static_cast<float>(n - 1) * world_.frameTime, 0.0f));
    };
    auto farRight = [&](float meanX, float sigma) {
        return meanX - std::abs(along.x * sigma * kZ[0]) - 0.01f >= world_.column + reach;
    };
    int first = std::max(f.firstFrame, 1);
    if (f.velocity.x < 0.0f) {
        int hi = frames + 1;
        while (first < hi) {
            const int mid = first + (hi - first) / 2;
            const float meanX = meanXAt(mid);
            if (!(meanX < f.vanishX) && farRight(meanX, sigmaAt(mid))) {
                first = mid + 1;
            } else {
                hi = mid;
            }
        }
    }
    for (int n = first; n <= frames; ++n) {
        const float flying = flyingAt(n);
        const float meanX = f.from.x + f.velocity.x * flying;
        if (meanX < f.vanishX) break;
        const float sigma = sigmaAt(n);
        if (farRight(meanX, sigma)) continue;
        bool near = false;
        FlightStep step{n, f.velocity.y * flying, {}, {}, 0};
        for (size_t k = 0; k < std::size(kZ); ++k) {
            const float atX = meanX + along.x * (sigma * kZ[k]);
            const float dx = atX - world_.column;
            if (std::abs(dx) >= reach) continue;
            near = true;
            if (std::abs(kZ[k]) < 1.0f) {
                step.along[k - 1] = along.y * (sigma * kZ[k]);
                step.half[k - 1] = std::sqrt(reach * reach - dx * dx);
                step.near |= 1u << (k - 1);
            }
        }
        if (near) steps.push_back(step);
        // Flying leftwards: once even the last sample is past the column, it is gone for good.
        if (!near && meanX + along.x * sigma * kZ[0] < world_.column - reach) break;
    }
}

void JumpPlanner::addCourse(const Flight& f, const std::vector<FlightStep>& steps) {
    Course course{f.restartFrame, f.chance};
    if (!spareSpans_.empty()) {
        course.spans = std::move(spareSpans_.back());
        spareSpans_.pop_back();
        course.spans.clear();
    }
    for (const FlightStep& step : steps) {
        const float meanY = f.from.y + step.drop;
        glm::vec2 span{kInf, -kInf};
        // Its likely part, as somewhere to stay out of.
        for (int k = 0; k < 3; ++k) {
            if (!(step.near >> k & 1u)) continue;
            const float atY = meanY + step.along[k];
            span = {std::min(span.x, atY - step.half[k]), std::max(span.y, atY + step.half[k])};
        }
        if (course.spans.empty()) course.firstFrame = step.frame;
        course.spans.resize(static_cast<size_t>(step.frame - course.firstFrame), glm::vec2(kInf, -kInf));
        course.spans.push_back(span);
    }
    if (!course.spans.empty()) {
        courses_.push_back(std::move(course));
    } else if (course.spans.capacity() > 0) {
        spareSpans_.push_back(std::move(course.spans));
    }
}

void JumpPlanner::buildThreats() {
    const int frames = std::max(options_.frames, 0);
    threats_.resize(static_cast<size_t>(frames) + 1);
    for (std::vector<Threat>& frame : threats_) frame.clear();
    for (Course& course : courses_) spareSpans_.push_back(std::move(course.spans));
    courses_.clear();
    if (!(world_.frameTime > 0.0f)) return;
    // Comets in flight: frame n's steps see the pose of frame n - 1's tick.
    for (const PlanShape& shape : world_.shapes)
        if (isSoft(shape))
            addFlight({shape.centre, shape.velocity, shape.radius, shape.spread, shape.vanishX, 1, -1, 1.0f});
    // Flights still to come, from each of their possible starts: the restart is in some frame R's
    // tick, and frame R + 1's steps see the comet at its start.
    for (const PlanWorld::CometRestart& c : world_.cometRestarts) {
        if (c.starts.empty()) continue;
        const int restartFrame = static_cast<int>(std::ceil(c.restart / world_.frameTime));
        const float chance = 1.0f / static_cast<float>(c.starts.size());
        // Starts come by x, then y; the frames a flight passes the column on are the same for one x.
        for (size_t i = 0; i < c.starts.size(); ++i) {
            const Flight flight{c.starts[i], glm::vec2(-c.speed), c.radius,     c.spread,
                                c.vanishX,   restartFrame + 1,    restartFrame, chance};
            if (options_.oneAtATime || i == 0 || c.starts[i].x != c.starts[i - 1].x)
                walkFlight(flight, walk_);
            addCourse(flight, walk_);
        }
    }
}

JumpPlanner::Pose JumpPlanner::poseAt(float seconds) const {
    Pose pose;
    PoseRoom room;
    poseInto(pose, seconds, room, -1);
    return pose;
}

void JumpPlanner::poseInto(Pose& pose, float seconds, PoseRoom& room, int frame) const {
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
    const float turn = glm::radians(world_.planetDegreesPerSecond * seconds);
    const float c = std::cos(turn), s = std::sin(turn);
    const glm::vec2 pc = world_.planetCentre;
    auto turned = [&](glm::vec2 p) {
        const glm::vec2 d = p - pc;
        return pc + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    const float x = world_.column;
    // How far a turning point may move along x from one frame's pose to the next, at most, and
    // what the rounding of a turned point may add to a distance.
    const float frameTurn = std::abs(glm::radians(world_.planetDegreesPerSecond * world_.frameTime)) * 1.01f;
    const float rounding = 1e-3f + 1e-5f * (std::abs(pc.x) + std::abs(pc.y));
    for (const uint32_t i : walls_) {
        const PlanShape& shape = world_.shapes[i];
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
        const float body = world_.radius + skin;
        const bool solid = shape.role == PlanShape::Role::Solid,
                   hazard = shape.role == PlanShape::Role::Hazard;
        const float reaches[3] = {body, body + options_.margin, world_.checkRadius + skin};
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
                    s.spin = glm::radians(world_.planetDegreesPerSecond);
                if (shape.motion == PlanShape::Motion::Linear) s.velocity = shape.velocity;
                if (!shape.circle) s.winding = winding;
                pose.solids.push_back(s);
                if (shape.ground) {
                    const Span& feet = spans[2];
                    if (!feet.empty())
                        pose.grounds.push_back({feet.lo - world_.feetOffset, feet.hi - world_.feetOffset,
                                                feet.lo - world_.feetOffset, feet.hi - world_.feetOffset,
                                                id});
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

float JumpPlanner::overlapDepth(float seconds, float y) const {
    float deepest = 0.0f;
    for (const Solid& solid : poseAt(seconds).solids) {
        const Range& r = solid.range;
        if (y > r.lo && y < r.hi) deepest = std::max(deepest, std::min(y - r.lo, r.hi - y));
    }
    return deepest;
}

bool JumpPlanner::exitTouchTurn(const PlanWorld& world, float maxDegrees, float& turn) {
    // Turning by t degrees is where the world stands after t seconds at one degree per second.
    PlanWorld turning = world;
    turning.planetDegreesPerSecond = 1.0f;
    Options none;
    none.frames = 0;
    const JumpPlanner planner(turning, none);
    auto touching = [&](float t) {
        const Pose pose = planner.poseAt(t);
        return std::any_of(pose.exits.begin(), pose.exits.end(),
                           [&](const Range& r) { return world.y > r.lo && world.y < r.hi; });
    };
    if (touching(0.0f)) {
        turn = 0.0f;
        return true;
    }
    constexpr float kStep = 0.5f;  // narrower than any piece-change area
    for (float t = -kStep; t >= -maxDegrees; t -= kStep) {
        if (!touching(t)) continue;
        float apart = t + kStep, touch = t;  // narrow down the edge
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (apart + touch);
            (touching(mid) ? touch : apart) = mid;
        }
        turn = touch;
        return true;
    }
    return false;
}

JumpPlanner::Contact JumpPlanner::contactOf(const Solid& solid, const Pose& pose, glm::vec2 c) {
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

JumpPlanner::StepResult JumpPlanner::physics(State& s, int frame) const {
    return physics(s, poses_[static_cast<size_t>(frame)], stepsInFrame_[static_cast<size_t>(frame)],
                   world_.fixedStep, world_.gravity * world_.fixedStep);
}

[[gnu::always_inline]] inline JumpPlanner::StepResult JumpPlanner::physics(State& s, const Pose& now,
                                                                           int steps, float h,
                                                                           float fall) const {
    for (int k = 0; k < steps; ++k) {
        const float yBefore = s.y;
        s.vy += fall;
        s.y += s.vy * h;
        if (!(s.y >= now.reachLo && s.y <= now.reachHi)) {
            // Touching nothing: out of any area, off the ground.
            const bool left = s.inExit();
            s.set(State::kInExit, false);
            if (left && !options_.surviveWins) return StepResult::Cleared;
            s.set(State::kPlanet, false);
            continue;
        }
        // Solids: stand on them from above, bump them from below; one that comes at the character
        // side on (or within the margin of it) would shove it, which a clean run never allows.
        for (const Solid& solid : now.solids) {
            const Range& r = solid.range;
            if (s.y <= r.farLo || s.y >= r.farHi) continue;
            const bool touching = s.y > r.lo && s.y < r.hi;
            switch (contactOf(solid, now, glm::vec2(world_.column, touching ? s.y : yBefore))) {
                case Contact::Above:
                    if (touching) {
                        s.y = r.hi - kRestDepth;
                        s.vy = std::max(s.vy, 0.0f);
                    }
                    break;
                case Contact::Below:
                    if (touching) {
                        s.y = r.lo + kRestDepth;
                        s.vy = std::min(s.vy, 0.0f);
                    }
                    break;
                case Contact::Pushing:
                    return StepResult::Dead;
                case Contact::Parting:
                    break;
            }
        }
        if (std::any_of(now.hazards.begin(), now.hazards.end(),
                        [&](const Range& r) { return s.y > r.farLo && s.y < r.farHi; }))
            return StepResult::Dead;
        // A run that only has to survive goes on past the piece's end: the next piece follows.
        const bool inExit = std::any_of(now.exits.begin(), now.exits.end(),
                                        [&](const Range& r) { return s.y > r.lo && s.y < r.hi; });
        const bool left = s.inExit() && !inExit;
        s.set(State::kInExit, inExit);
        const bool entered = std::any_of(now.enters.begin(), now.enters.end(),
                                         [&](const Range& r) { return s.y > r.lo && s.y < r.hi; });
        if ((left || entered) && !options_.surviveWins) return StepResult::Cleared;
        // The ground test runs after the world has stepped, on the pose the step made.
        s.set(State::kPlanet, std::any_of(now.grounds.begin(), now.grounds.end(),
                                          [&](const Range& r) { return s.y >= r.lo && s.y <= r.hi; }));
    }
    return StepResult::Alive;
}

bool JumpPlanner::tick(State& s, bool press, int frame) const {
    const bool jumped = jump(s, press);
    meetThreats(s, frame);
    return jumped;
}

void JumpPlanner::meetThreats(State& s, int frame) const {
    for (const Threat& t : threats_[static_cast<size_t>(frame)])
        if (s.y > t.lo && s.y < t.hi) s.risk += t.chance;
}

bool JumpPlanner::jump(State& s, bool press) const {
    return jump(s, press, world_.extraJumpsValue, world_.jumpForce);
}

[[gnu::always_inline]] inline bool JumpPlanner::jump(State& s, bool press, int extraJumps, float jumpForce) {
    if (s.isPlanet()) s.setJumps(extraJumps);
    if (s.isPlanet() && std::abs(s.vy) < 1.0f) s.setAirPresses(-1);
    bool jumped = false;
    if (press && !s.pressedLast()) {
        if (s.jumps() >= 1) {
            s.vy = jumpForce;
            s.setJumps(s.jumps() - 1);
            jumped = true;
        } else if (extraJumps == 0 && s.isPlanet()) {
            s.vy = jumpForce;  // the keyboard-only ground jump
            jumped = true;
        }
        if (jumped) {
            s.setAirPresses(s.airPresses() + 1);
            if (s.presses() < 255) s.setPresses(s.presses() + 1);
            s.set(State::kPlanet, false);  // as the character does: the next step's test decides
        }
    }
    s.set(State::kPressedLast, press);
    return jumped;
}

JumpPlanner::State JumpPlanner::startState() const {
    State s{world_.y, world_.vy, 0.0f, 0};
    s.setJumps(world_.jumps);
    s.setAirPresses(-1);
    s.set(State::kPlanet, world_.isPlanet);
    return s;
}

long JumpPlanner::riskLevel(const State& s) {
    return roundHalfAway(s.risk * 1000.0f);  // differences below a thousandth are noise
}

namespace {

// The states of one frame by merge key: open addressing, emptied in O(1) between frames, since a
// node per state from the general hash map was most of the search's time. The slots live in the
// caller's buffers, so a search after the first allocates nothing here. Each frame uses only as
// many slots as its states can fill, so a frame of a few hundred states stays in the fastest cache.
class MergeTable {
public:
    using Slot = JumpPlanner::MergeSlot;
    MergeTable(std::vector<Slot>& slots, uint32_t& generation, size_t entries)
        : slots_(slots), generation_(generation) {
        if (slots_.size() < roomFor(entries)) {
            slots_.assign(roomFor(entries), Slot{});
            generation_ = 0;
        }
    }
    // One frame's use of the table, held in values so that a search's writes elsewhere do not
    // make the compiler read them again.
    struct Frame {
        Slot* slots;
        uint32_t generation, mask;
        int shift;
        // The value of `key`, or where it would go: the free slot a later place() fills, as long as
        // nothing is placed in between.
        uint32_t* findOrFree(uint64_t key, uint32_t& free) const {
            // Multiplied by 2^64 over the golden ratio, the key's high bits are well mixed.
            for (auto i = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ULL) >> shift);;
                 i = (i + 1) & mask) {
                Slot& s = slots[i];
                if (s.generation != generation) {
                    free = i;
                    return nullptr;
                }
                if (s.key == key) return &s.value;
            }
        }
        void place(uint32_t free, uint64_t key, uint32_t value) const {
            slots[free] = {key, value, generation};
        }
    };
    // Empties the table for at most `entries` keys.
    Frame clear(size_t entries) {
        const size_t room = std::min(roomFor(entries), slots_.size());
        if (++generation_ == 0) {  // every slot's stamp could look current again
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
        return {slots_.data(), generation_, static_cast<uint32_t>(room - 1), 64 - std::countr_zero(room)};
    }

private:
    // Eight times the keys, in a power of two: a probe seldom goes past its first slot.
    static size_t roomFor(size_t entries) {
        size_t n = 16;
        while (n < entries * 8) n *= 2;
        return n;
    }
    std::vector<Slot>& slots_;
    uint32_t& generation_;
};

// Four floats or ints at once, as the target's vector unit does them.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// A state copied whole, as one row of four words.
template <typename T>
void moveRow(T* to, const T* from) {
    Floats4 row;
    std::memcpy(&row, from, sizeof row);
    std::memcpy(to, &row, sizeof row);
}

// A new node's two links, both -1 (no child), written as one word.
constexpr int64_t kNoLinks = -1;

// True when any of the four is not zero.
bool anyOf(Ints4 m) {
    uint64_t halves[2];
    std::memcpy(halves, &m, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// How many of the sorted values are at most y (std::upper_bound's place), halving without a
// branch: the heights a search meets fall on either side at random, which a branch mispredicts.
size_t countNotAbove(const std::vector<float>& sorted, float y) {
    if (sorted.empty()) return 0;
    const float* at = sorted.data();
    for (size_t n = sorted.size(); n > 1;) {
        const size_t half = n / 2;
        at = at[half] <= y ? at + half : at;
        n -= half;
    }
    return static_cast<size_t>(at - sorted.data()) + (*at <= y ? 1 : 0);
}

// Rounding half away from zero, four at a time, as roundHalfAway does for the heights and speeds a
// search meets (below 1e9 steps); anything wider, or not a number, comes out as 0.
Ints4 roundHalfAway4(Floats4 x) {
    const Ints4 inRange = (x < 1e9f) & (x > -1e9f);
    x = reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(x) & inRange);
    const Ints4 whole = __builtin_convertvector(x, Ints4);  // towards zero
    const Floats4 part = x - __builtin_convertvector(whole, Floats4);
    return whole - (part >= 0.5f) + (part <= -0.5f);  // a true comparison is -1
}

}  // namespace

// Nearly equal states merge; of two that differ only in jumps left, the one with more wins. The
// lists have room for a multiple of four.
void JumpPlanner::keysOf(const State* states, uint64_t* key, size_t n) {
    for (size_t c = 0; c < n; c += 4) {
        // Four states as rows (height, speed, risk, bits), turned into columns.
        Floats4 a, b, e, d;
        std::memcpy(&a, states + c, sizeof a);
        std::memcpy(&b, states + c + 1, sizeof b);
        std::memcpy(&e, states + c + 2, sizeof e);
        std::memcpy(&d, states + c + 3, sizeof d);
        const Floats4 ab = __builtin_shufflevector(a, b, 0, 4, 1, 5),
                      ed = __builtin_shufflevector(e, d, 0, 4, 1, 5);
        const Floats4 y = __builtin_shufflevector(ab, ed, 0, 1, 4, 5);
        const Floats4 vy = __builtin_shufflevector(ab, ed, 2, 3, 6, 7);
        const Floats4 last = __builtin_shufflevector(__builtin_shufflevector(a, b, 3, 7, 3, 7),
                                                     __builtin_shufflevector(e, d, 3, 7, 3, 7), 0, 1, 4, 5);
        const Ints4 flags = reinterpret_cast<Ints4>(last);
        const Ints4 qy = (roundHalfAway4(y / 0.02f) + (1 << 20)) & 0x1FFFFF;
        const Ints4 qv = (roundHalfAway4(vy / 0.1f) + (1 << 17)) & 0x3FFFF;
        // Height in bits 0-20, speed in 21-38, flags from 40: the low and high words, then paired.
        const Ints4 low = qy | qv << 21;
        const Ints4 high = qv >> 11 | (flags & 0x7FF) << 8;
        const Ints4 first = __builtin_shufflevector(low, high, 0, 4, 1, 5);
        const Ints4 second = __builtin_shufflevector(low, high, 2, 6, 3, 7);
        std::memcpy(key + c, &first, sizeof first);
        std::memcpy(key + c + 2, &second, sizeof second);
    }
}

uint64_t JumpPlanner::keyOf(const State& s) {
    const auto qy = static_cast<uint64_t>(roundHalfAway(s.y / 0.02f) + (1 << 20)) & 0x1FFFFF;
    const auto qv = static_cast<uint64_t>(roundHalfAway(s.vy / 0.1f) + (1 << 17)) & 0x3FFFF;
    return qy | qv << 21 | uint64_t{s.bits & 0x7FF} << 40;
}

uint64_t JumpPlanner::mergeKey(float y, float vy, uint32_t flags, bool fourAtATime) {
    const State s{y, vy, 0.0f, flags & 0x7FF};
    if (!fourAtATime) return keyOf(s);
    State four[4] = {s, s, s, s};
    uint64_t keys[4];
    keysOf(four, keys, 4);
    return keys[0];
}

JumpPlanner::Plan JumpPlanner::search() const {
    Buffers buffers;
    return search(buffers);
}

std::vector<int> JumpPlanner::pathTo(const Buffers& buffers, int index) {
    const std::vector<Node>& nodes = buffers.nodes;
    std::vector<int> frames;
    int frame = 0;
    for (int i = index; i > 0; i = nodes[static_cast<size_t>(i)].parent()) ++frame;
    for (int i = index, f = frame; i > 0; i = nodes[static_cast<size_t>(i)].parent(), --f)
        if (nodes[static_cast<size_t>(i)].pressed()) frames.push_back(f);
    std::reverse(frames.begin(), frames.end());
    return frames;
}

// Of the states a stretch ends in, the least likely to have met a comet, then the one that keeps
// most choices: on the ground, jumps left, no more presses than needed.
void JumpPlanner::finish(Buffers& buffers, size_t begin, size_t end, size_t count, Plan& plan) const {
    buffers.layers.push_back(count);
    const std::vector<float>& later = cornered(buffers);
    const std::vector<Node>& nodes = buffers.nodes;
    size_t best = begin;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (size_t i = begin; i < end; ++i) {
        const State& st = nodes[i].s;
        const double risk = static_cast<double>(st.risk + later[i]);
        const double score = -1e6 * std::round(risk * 1000.0) + (st.isPlanet() ? 1e5 : 0.0) +
                             1e4 * st.jumps() - static_cast<double>(st.presses());
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    plan.presses = pathTo(buffers, static_cast<int>(best));
    plan.risk = nodes[best].s.risk + later[best];
}

[[gnu::always_inline]] inline bool JumpPlanner::stepFour(const FrameStep& f, const Node* four, size_t first,
                                                         State* states, int* froms, size_t& pending) const {
    // Rows (height, speed, risk, bits) turned into columns.
    Floats4 r0, r1, r2, r3;
    std::memcpy(&r0, &four[0].s, sizeof r0);
    std::memcpy(&r1, &four[1].s, sizeof r1);
    std::memcpy(&r2, &four[2].s, sizeof r2);
    std::memcpy(&r3, &four[3].s, sizeof r3);
    const Floats4 lo01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Floats4 lo23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Floats4 hi01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Floats4 hi23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    Floats4 y = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
    Floats4 vy = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    Floats4 risk = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    Ints4 bits = reinterpret_cast<Ints4>(__builtin_shufflevector(hi01, hi23, 2, 3, 6, 7));
    if (f.steps == 1) {
        // The step, as physics() takes it, out of reach of everything: off the ground, out of any
        // area (leaving one clears the piece, which is not for here).
        vy += f.fall;
        y += vy * f.h;
        const Ints4 touching = (y >= f.pose.reachLo) & (y <= f.pose.reachHi);
        const Ints4 leaving = options_.surviveWins ? Ints4{} : bits & static_cast<int32_t>(State::kInExit);
        if (anyOf(touching | leaving)) return false;
        bits &= ~static_cast<int32_t>(State::kPlanet | State::kInExit);
    } else if (anyOf(bits & static_cast<int32_t>(State::kPlanet))) {
        return false;  // no step: only states off the ground already
    }
    for (const Threat* t = f.threats; t != f.threatsEnd; ++t) {
        const Ints4 in = (y > t->lo) & (y < t->hi);
        const Floats4 met = risk + t->chance;
        risk = reinterpret_cast<Floats4>((reinterpret_cast<Ints4>(met) & in) |
                                         (reinterpret_cast<Ints4>(risk) & ~in));
    }
    // Each state has a child with the key let go; with a press tried this frame, those with a jump
    // left, fewer air presses than the most and the key let go have one more, pressed.
    const Ints4 letGo = bits & ~static_cast<int32_t>(State::kPressedLast);
    const Floats4 yv01 = __builtin_shufflevector(y, vy, 0, 4, 1, 5);
    const Floats4 yv23 = __builtin_shufflevector(y, vy, 2, 6, 3, 7);
    const auto asRows = [](Floats4 yv01, Floats4 yv23, Floats4 risk, Ints4 bits, Floats4* rows) {
        const Floats4 flags = reinterpret_cast<Floats4>(bits);
        const Floats4 rf01 = __builtin_shufflevector(risk, flags, 0, 4, 1, 5);
        const Floats4 rf23 = __builtin_shufflevector(risk, flags, 2, 6, 3, 7);
        rows[0] = __builtin_shufflevector(yv01, rf01, 0, 1, 4, 5);
        rows[1] = __builtin_shufflevector(yv01, rf01, 2, 3, 6, 7);
        rows[2] = __builtin_shufflevector(yv23, rf23, 0, 1, 4, 5);
        rows[3] = __builtin_shufflevector(yv23, rf23, 2, 3, 6, 7);
    };
    Floats4 rows[4];
    asRows(yv01, yv23, risk, letGo, rows);
    const int from = static_cast<int>(first) * 2;
    if (!f.airTry) {
        std::memcpy(states + pending, rows, sizeof rows);
        for (int k = 0; k < 4; ++k) froms[pending + static_cast<size_t>(k)] = from + 2 * k;
        pending += 4;
        return true;
    }
    // The jump as jump() makes it off the ground: up at the jump's speed, a jump fewer, an air
    // press and a press more (up to 255), the key held. Jumps left is a signed byte at bit 11.
    const Ints4 airPresses = (bits >> 3 & 0xFF) - 1;
    const Ints4 jumps = bits << 13 >> 24;
    const Ints4 press = (airPresses < f.maxAirPresses) &
                        ((bits & static_cast<int32_t>(State::kPressedLast)) == 0) & (jumps >= 1);
    const Ints4 counted = ((bits >> 19 & 0xFF) < 255) & (1 << 19);
    const Ints4 pressedBits =
        (bits - (1 << 11) + (1 << 3) + counted) | static_cast<int32_t>(State::kPressedLast);
    const Floats4 up = Floats4{} + f.jumpForce;
    Floats4 pressedRows[4];
    asRows(__builtin_shufflevector(y, up, 0, 4, 1, 5), __builtin_shufflevector(y, up, 2, 6, 3, 7), risk,
           pressedBits, pressedRows);
    // Every pressed child is written, and kept only where the press works: no branch to mispredict.
    for (int k = 0; k < 4; ++k) {
        std::memcpy(states + pending, &rows[k], sizeof rows[k]);
        froms[pending++] = from + 2 * k;
        std::memcpy(states + pending, &pressedRows[k], sizeof pressedRows[k]);
        froms[pending] = from + 2 * k + 1;
        pending += static_cast<size_t>(-press[k]);
    }
    return true;
}

[[gnu::always_inline]] inline bool JumpPlanner::stepOne(const FrameStep& f, State moved, size_t index,
                                                        State* states, int* froms, size_t& pending) const {
    const StepResult r = physics(moved, f.pose, f.steps, f.h, f.fall);
    if (r == StepResult::Dead) return false;
    // The comets' risk depends on the height alone, which the jump leaves as it is: both choices
    // meet the same.
    for (const Threat* t = f.threats; t != f.threatsEnd; ++t)
        if (moved.y > t->lo && moved.y < t->hi) moved.risk += t->chance;
    State pressed = moved;
    bool pressTried = false, pressWorks = false;
    if (f.committedFrame) {
        // A committed press that does nothing is the same as none.
        pressTried = f.due;
        pressWorks = jump(pressed, true, f.extraJumps, f.jumpForce);
    } else if ((moved.isPlanet() ? f.groundTry : f.airTry) && moved.airPresses() < f.maxAirPresses) {
        pressTried = true;
        pressWorks = jump(pressed, true, f.extraJumps, f.jumpForce);
    }
    const bool clearing = r == StepResult::Cleared;
    const int from = static_cast<int>(index) * 2;
    if (!(f.committedFrame && f.due && pressWorks)) {
        jump(moved, false, f.extraJumps, f.jumpForce);
        states[pending] = moved;
        froms[pending++] = from;
        if (clearing) return true;
    }
    if (pressTried && pressWorks) {
        states[pending] = pressed;
        froms[pending++] = from + 1;
        if (clearing) return true;
    }
    return false;
}

JumpPlanner::Plan JumpPlanner::search(Buffers& buffers) const {
    // States are moved four at a time as rows of four words: height, speed, risk, bits.
    static_assert(sizeof(State) == sizeof(Floats4) && std::is_trivially_copyable_v<State>);
    static_assert(sizeof(Node) == sizeof(State) + sizeof(int));
    Plan plan;
    // The nodes in use are the first `count`; the vector only grows, and what lies past `count` is
    // left over from an earlier search. The loop below keeps its counters in locals that nothing
    // else can reach, so that writing a node does not make the compiler reload them.
    std::vector<Node>& nodes = buffers.nodes;
    if (nodes.size() < 32768) nodes.resize(32768);
    std::vector<int>& links = buffers.links;
    if (links.size() < 2 * nodes.size()) links.resize(2 * nodes.size());
    nodes[0] = Node{startState(), -2};
    links[0] = links[1] = -1;
    size_t count = 1;
    std::vector<size_t>& layers = buffers.layers;  // where each frame's nodes begin
    layers.assign(1, 0);
    size_t layerBegin = 0, layerEnd = 1;
    const int cap = options_.maxStatesPerFrame;
    const int airEvery = std::max(options_.airPressEvery, 1);
    const int groundEvery = std::max(options_.groundPressEvery, 1);
    const int coarseEvery = std::max(options_.coarsePressEvery, 1);
    const float h = world_.fixedStep, fall = world_.gravity * world_.fixedStep;
    const int extraJumps = world_.extraJumpsValue, maxAirPresses = options_.maxAirPresses;
    const float jumpForce = world_.jumpForce;
    const size_t capacity = static_cast<size_t>(std::max(cap, 0));
    MergeTable seen(buffers.slots, buffers.generation, std::max<size_t>(capacity, 1));
    for (int n = 1; n <= options_.frames; ++n) {
        // Every state of the frame has at most two children, and the frame keeps at most `cap`.
        const size_t most = std::min(capacity, 2 * (layerEnd - layerBegin));
        if (nodes.size() < count + most + 1) {
            nodes.resize(std::max(nodes.size() * 2, count + most + 1));
            links.resize(2 * nodes.size());
        }
        Node* const node = nodes.data();
        int* const link = links.data();
        const MergeTable::Frame table = seen.clear(std::max<size_t>(most, 1));
        const size_t before = count;
        const size_t limit = before + capacity;
        size_t made = count;
        bool truncated = false;
        int clearedBy = -1;  // the node that cleared the piece, once one has
        // Which presses this frame may try: the committed ones only, or every few frames.
        const bool committedFrame = n <= options_.committedFrames;
        const bool due = committedFrame && std::find(options_.committed.begin(), options_.committed.end(),
                                                     n) != options_.committed.end();
        const bool coarse = n > options_.coarseAfter;
        const bool groundTry = n % (coarse ? coarseEvery : groundEvery) == 0;
        const bool airTry = n % (coarse ? coarseEvery : airEvery) == 0;
        // First every state's step and the children it leads to, in the order they are met, with
        // the keys they merge by; then, in that order, where each goes: cleared, merged into a
        // nearly equal one of this frame, or a new node. Two short loops keep what each needs in
        // registers, where one long one kept spilling.
        const FrameStep step{
            poses_[static_cast<size_t>(n)],
            stepsInFrame_[static_cast<size_t>(n)],
            h,
            fall,
            threats_[static_cast<size_t>(n)].data(),
            threats_[static_cast<size_t>(n)].data() + threats_[static_cast<size_t>(n)].size(),
            committedFrame,
            due,
            groundTry,
            airTry,
            maxAirPresses,
            extraJumps,
            jumpForce};
        Children& kids = buffers.children;
        kids.reserve(2 * (layerEnd - layerBegin));
        State* const states = kids.state.data();
        int* const froms = kids.from.data();
        size_t pending = 0;
        bool clearing = false;  // the last child cleared the piece
        // Most states fly through a frame touching nothing: those go four at a time.
        const bool inFours = !committedFrame && step.steps <= 1 && !options_.oneAtATime;
        for (size_t i = layerBegin; i < layerEnd; ++i) {
            if (inFours && i + 4 <= layerEnd && stepFour(step, node + i, i, states, froms, pending)) {
                i += 3;
                continue;
            }
            if (stepOne(step, node[i].s, i, states, froms, pending)) {
                clearing = true;  // the plan is made: nothing after it counts
                break;
            }
        }
        uint64_t* const keys = kids.key.data();
        if (options_.oneAtATime) {
            for (size_t c = 0; c < pending; ++c) keys[c] = keyOf(states[c]);
        } else {
            keysOf(states, keys, pending);
        }
        // A child that cleared the piece comes last, and goes in as it is.
        const size_t merging = clearing ? pending - 1 : pending;
        for (size_t c = 0; c < merging; ++c) {
            const int from = froms[c];
            uint32_t slot = 0;
            if (const uint32_t* found = table.findOrFree(keys[c], slot)) {
                // Keep the one less likely to have met a comet, then the one with more jumps
                // left, then the one that pressed less.
                Node& old = node[*found];
                const State& s = states[c];
                const auto rank = [](const State& st) {
                    return std::tuple(riskLevel(st), -st.jumps(), st.presses());
                };
                // Both ways lead to it, as far as dodging goes.
                if (rank(s) < rank(old.s)) {
                    old.s = s;
                    old.from = from;
                }
                link[from] = static_cast<int>(*found);
                continue;
            }
            if (made >= limit) {
                truncated = true;
                continue;
            }
            table.place(slot, keys[c], static_cast<uint32_t>(made));
            link[from] = static_cast<int>(made);
            // A new node leads nowhere yet.
            std::memcpy(link + 2 * made, &kNoLinks, sizeof kNoLinks);
            Node& added = node[made++];
            moveRow(&added.s, &states[c]);
            added.from = from;
        }
        if (clearing) {
            const int from = froms[pending - 1];
            link[from] = static_cast<int>(made);
            std::memcpy(link + 2 * made, &kNoLinks, sizeof kNoLinks);
            node[made].s = states[pending - 1];
            node[made].from = from;
            clearedBy = static_cast<int>(made++);
        }
        count = made;
        plan.states = count;
        plan.truncated = plan.truncated || truncated;
        if (clearedBy >= 0) {
            plan.outcome = Outcome::Cleared;
            plan.endFrame = n;
            plan.presses = pathTo(buffers, clearedBy);
            plan.risk = nodes[static_cast<size_t>(clearedBy)].s.risk;
            return plan;
        }
        if (before == count) {
            plan.reason = "every timing fails by frame " + std::to_string(n) +
                          (plan.truncated ? " (some timings were not tried: too many at once)" : "");
            plan.endFrame = n;
            // What lasts longest, for a caller that must act anyway.
            finish(buffers, layerBegin, layerEnd, count, plan);
            return plan;
        }
        layerBegin = before;
        layerEnd = count;
        layers.push_back(before);
    }
    if (options_.surviveWins) {
        plan.outcome = Outcome::Survived;
        plan.endFrame = options_.frames;
        finish(buffers, layerBegin, layerEnd, count, plan);
        return plan;
    }
    plan.reason = "not cleared within " + std::to_string(options_.frames) + " frames";
    plan.endFrame = options_.frames;
    return plan;
}
const std::vector<float>& JumpPlanner::cornered(Buffers& buffers) const {
    const std::vector<Node>& nodes = buffers.nodes;
    const std::vector<int>& links = buffers.links;
    const std::vector<size_t>& layers = buffers.layers;
    std::vector<float>& charged = buffers.charged;
    const size_t count = layers.back();
    // Only the layers where a flight starts charge their own nodes; those are zeroed when first
    // walked, and every other entry is written from its parent's at the end.
    if (charged.size() < count) charged.resize(count);
    // By frame: its layer is zeroed to be charged (1), and charged with something (2).
    std::vector<char>& charges = buffers.charges;
    charges.assign(layers.size(), 0);
    const int last = static_cast<int>(layers.size()) - 2;  // the deepest frame with nodes
    // Up to 64 courses are walked back together, a bit of a mask each: between its start and the
    // frames it is near the column, a node's ways on are just its children's, for all at once. A
    // course's bits do not depend on how deep the walk began, as every way past its last frame
    // near the column dodges it, so courses starting on different frames share one walk.
    std::vector<size_t>& order = buffers.order;
    order.clear();
    for (size_t c = 0; c < courses_.size(); ++c) {
        const Course& course = courses_[c];
        const int from = std::max(course.restartFrame, 0);
        const int end = std::min(course.firstFrame + static_cast<int>(course.spans.size()) - 1, last);
        if (from <= last && course.firstFrame <= end) order.push_back(c);
    }
    const auto fromOf = [&](size_t c) { return std::max(courses_[c].restartFrame, 0); };
    // By start, and in their own order within one: the order their chances add up in.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fromOf(a) < fromOf(b); });
    // By node, one on (node i at i + 1): bit k, some way on dodges course k. Entry 0, always 0, stands
    // for "no child" (link -1), so that a node's children are read without a branch: which nodes
    // pressed is as good as random. Every entry walked is written before it is read, so what a former
    // batch left there does no harm.
    std::vector<uint64_t>& way = buffers.way;
    std::vector<Walk>& group = buffers.group;
    std::vector<Near>& near = buffers.near;
    std::vector<float>& edges = buffers.edges;
    std::vector<uint64_t>& inside = buffers.inside;
    if (way.size() < count + 1) way.resize(count + 1);
    way[0] = 0;
    for (size_t g = 0; g < order.size();) {
        group.clear();
        while (g < order.size() && group.size() < 64) {
            const Course& course = courses_[order[g]];
            group.push_back({order[g], course.firstFrame,
                             std::min(course.firstFrame + static_cast<int>(course.spans.size()) - 1, last)});
            ++g;
        }
        const int shallowest = fromOf(group.front().course);
        int deepest = fromOf(group.back().course);
        for (const Walk& w : group) deepest = std::max(deepest, w.end);
        for (int n = deepest; n >= shallowest; --n) {
            // Past a course's last frame near the column, every way dodges it.
            uint64_t past = 0;
            near.clear();
            float nearLo = kInf, nearHi = -kInf;  // round every span near on this frame
            for (size_t k = 0; k < group.size(); ++k) {
                const Walk& walk = group[k];
                if (walk.end <= n) past |= uint64_t{1} << k;
                if (n < walk.firstFrame || n > walk.end) continue;
                // A span with lo above hi is nowhere near and meets no node.
                const glm::vec2 span = courses_[walk.course].spans[static_cast<size_t>(n - walk.firstFrame)];
                if (span.x < span.y) {
                    near.push_back({span, uint64_t{1} << k});
                    nearLo = std::min(nearLo, span.x);
                    nearHi = std::max(nearHi, span.y);
                }
            }
            // With many spans, the courses a height lies strictly inside are looked up among the
            // spans' ends: region 2j + 1 is the end edges[j] itself, region 2j the heights between
            // it and the one before. Each course has one span a frame, so its bit is set from the
            // region after its lower end up to the region of its upper end by toggling twice.
            const bool lookUp = near.size() > 8;
            if (lookUp) {
                edges.clear();
                for (const Near& c : near) {
                    edges.push_back(c.span.x);
                    edges.push_back(c.span.y);
                }
                std::sort(edges.begin(), edges.end());
                edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
                inside.assign(2 * edges.size() + 2, 0);
                const auto at = [&](float e) {
                    return static_cast<size_t>(std::lower_bound(edges.begin(), edges.end(), e) -
                                               edges.begin());
                };
                for (const Near& c : near) {
                    inside[2 * at(c.span.x) + 2] ^= c.bit;
                    inside[2 * at(c.span.y) + 1] ^= c.bit;
                }
                for (size_t r = 1; r < inside.size(); ++r) inside[r] ^= inside[r - 1];
            }
            const size_t layerEnd = layers[static_cast<size_t>(n) + 1];
            for (size_t i = layers[static_cast<size_t>(n)]; i < layerEnd; ++i) {
                const Node& node = nodes[i];
                uint64_t w = past;
                if (n < deepest)
                    w |= way[static_cast<size_t>(links[2 * i] + 1)] |
                         way[static_cast<size_t>(links[2 * i + 1] + 1)];
                const float y = node.s.y;
                if (y > nearLo && y < nearHi) {
                    if (lookUp) {
                        const size_t above = countNotAbove(edges, y);
                        w &= ~inside[above > 0 && edges[above - 1] == y ? 2 * above - 1 : 2 * above];
                    } else {
                        for (const Near& c : near)
                            w &= ~(c.bit & (0 - static_cast<uint64_t>((y > c.span.x) & (y < c.span.y))));
                    }
                }
                way[i + 1] = w;
            }
        }
        // The bot sees the flight the frame after its tick starts it: from that frame's node on, it
        // may choose, so that node is the one cornered or not.
        for (size_t k = 0; k < group.size();) {
            const int from = fromOf(group[k].course);
            size_t to = k;
            while (to < group.size() && fromOf(group[to].course) == from) ++to;
            if (!charges[static_cast<size_t>(from)]) {
                charges[static_cast<size_t>(from)] = 1;
                std::fill(
                    charged.begin() + static_cast<std::ptrdiff_t>(layers[static_cast<size_t>(from)]),
                    charged.begin() + static_cast<std::ptrdiff_t>(layers[static_cast<size_t>(from) + 1]),
                    0.0f);
            }
            for (size_t i = layers[static_cast<size_t>(from)]; i < layers[static_cast<size_t>(from) + 1]; ++i)
                for (size_t j = k; j < to; ++j)
                    if (!(way[i + 1] >> j & 1)) {
                        charged[i] += courses_[group[j].course].chance;
                        charges[static_cast<size_t>(from)] = 2;
                    }
            k = to;
        }
    }
    // Parents come before their children. Above the first layer charged with something, every
    // node's sum is 0; a layer where every way dodges every flight adds nothing to its nodes; and
    // only the last layer's sums are asked for.
    const size_t first = static_cast<size_t>(std::find(charges.begin(), charges.end(), 2) - charges.begin());
    if (first + 1 >= layers.size()) {
        std::fill(charged.begin() + static_cast<std::ptrdiff_t>(layers[layers.size() - 2]),
                  charged.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
        return charged;
    }
    for (size_t n = first + 1; n + 1 < layers.size(); ++n) {
        const bool own = charges[n] == 2;
        for (size_t i = layers[n]; i < layers[n + 1]; ++i) {
            const float above = charged[static_cast<size_t>(nodes[i].parent())];
            charged[i] = own ? charged[i] + above : above;
        }
    }
    return charged;
}

JumpPlanner::Plan JumpPlanner::replay(const std::vector<int>& presses, std::vector<float>* heights) const {
    Plan plan;
    plan.presses = presses;
    State s = startState();
    for (int n = 1; n <= options_.frames; ++n) {
        const StepResult r = physics(s, n);
        if (r == StepResult::Dead) {
            plan.reason = "hit at frame " + std::to_string(n);
            plan.endFrame = n;
            return plan;
        }
        tick(s, std::find(presses.begin(), presses.end(), n) != presses.end(), n);
        if (heights) heights->push_back(s.y);
        plan.risk = s.risk;
        if (r == StepResult::Cleared) {
            plan.outcome = Outcome::Cleared;
            plan.endFrame = n;
            return plan;
        }
    }
    plan.outcome = options_.surviveWins ? Outcome::Survived : Outcome::Failed;
    plan.endFrame = options_.frames;
    return plan;
}
