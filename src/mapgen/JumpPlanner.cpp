/*
 * Finds or checks the frames on which to press jump so that a disc at a fixed column gets through
 * moving shapes. The constructor runs the engine's step clock ahead and turns the shapes, frame by
 * frame, into ranges of the character's height y, so the simulation only compares y with ranges.
 * search() grows one layer of states per frame and merges near-equal ones, while replay() follows
 * one given list of presses. Both call physics() and then tick() for a frame, so a press first
 * moves the character in a later frame's steps.
 */
#include "mapgen/JumpPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

// Box2D keeps polygons this far apart (its polygon radius); a resting body sinks this far in.
constexpr float kPolygonSkin = 0.01f;
constexpr float kRestDepth = 0.005f;
// How far below a solid's top the character may have been a step before and still land on it.
constexpr float kLandTolerance = 0.06f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Starts inverted, so the first add sets both ends and an untouched span reads as empty.
struct Span {
    float lo = kInf, hi = -kInf;
    void add(float y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    bool empty() const { return lo > hi; }
};

// Heights y at which a disc of radius d centred at (x, y) overlaps the convex polygon: the line x
// crosses the polygon grown by d where it crosses an edge moved out by d or a corner's arc.
Span polygonSpan(const std::vector<glm::vec2>& pts, float x, float d) {
    Span s;
    const size_t n = pts.size();
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - a.y * b.x;
    }
    // A positive area means counter-clockwise corners. The sign makes `out` below point away from
    // the polygon for either winding.
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 v = pts[i];
        const float dx = v.x - x;
        // The grown polygon has a circle of radius d around each corner. With d = 0.5 and dx = 0.3
        // the column cuts it 0.4 above and below the corner.
        if (std::abs(dx) <= d) {
            const float dy = std::sqrt(d * d - dx * dx);
            s.add(v.y - dy);
            s.add(v.y + dy);
        }
        const glm::vec2 w = pts[(i + 1) % n];
        const glm::vec2 edge = w - v;
        const float len = glm::length(edge);
        if (len <= 0.0f) continue;
        const glm::vec2 out = glm::vec2(edge.y, -edge.x) * (turn / len);
        const glm::vec2 a = v + out * d, b = w + out * d;
        // A product of 0 or less means the moved edge's ends lie on both sides of the column or on
        // it. A vertical edge is skipped, as it would divide by zero; the corner circles already
        // give its ends.
        if ((a.x - x) * (b.x - x) <= 0.0f && a.x != b.x) s.add(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return s;
}

// The disc overlaps the circle while the centres are closer than radius + d, so the range is the
// chord of a circle that large.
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

JumpPlanner::JumpPlanner(const PlanWorld& world, Options options) : world_(world), options_(options) { buildPoses(); }

void JumpPlanner::buildPoses() {
    const int frames = std::max(options_.frames, 0);
    stepsInFrame_.assign(static_cast<size_t>(frames) + 1, 0);
    lastStepFrame_.assign(static_cast<size_t>(frames) + 1, 0);
    // The engine's accumulator, with its float step compared and subtracted in double.
    double acc = world_.accumulator;
    int last = 0;
    for (int n = 1; n <= frames; ++n) {
        // Stored before this frame's own steps are counted, so it names the latest earlier frame
        // that ran a step, or 0 if none did.
        lastStepFrame_[static_cast<size_t>(n)] = last;
        acc += static_cast<double>(world_.frameTime);
        int steps = 0;
        while (world_.fixedStep > 0.0f && acc >= world_.fixedStep && steps < 5) {
            acc -= world_.fixedStep;
            ++steps;
        }
        // After five steps a backlog of more than one step is dropped. With a step of 0.02 and a
        // frame of 0.15, five steps leave 0.05, which becomes 0.
        if (steps == 5 && acc > world_.fixedStep) acc = 0.0;
        stepsInFrame_[static_cast<size_t>(n)] = steps;
        if (steps > 0) last = n;
    }
    // During frame n's steps, bodies reach the pose their objects took in frame n - 1's tick.
    poses_.clear();
    poses_.reserve(static_cast<size_t>(frames) + 1);
    // Pose 1 is the world at time 0. Pose 0 lies one frame earlier and serves as the "before" pose
    // until a step has run.
    for (int n = 0; n <= frames; ++n) poses_.push_back(poseAt(static_cast<float>(n - 1) * world_.frameTime));
}

// Works from the shapes' start positions each time, not from an earlier pose, so times can be
// asked for in any order, negative ones included.
JumpPlanner::Pose JumpPlanner::poseAt(float seconds) const {
    Pose pose;
    const float turn = glm::radians(world_.planetDegreesPerSecond * seconds);
    const float c = std::cos(turn), s = std::sin(turn);
    const glm::vec2 pc = world_.planetCentre;
    auto turned = [&](glm::vec2 p) {
        const glm::vec2 d = p - pc;
        return pc + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    const float x = world_.column;
    for (size_t i = 0; i < world_.shapes.size(); ++i) {
        const PlanShape& shape = world_.shapes[i];
        glm::vec2 centre = shape.centre;
        float radius = shape.radius;
        std::vector<glm::vec2> pts = shape.points;
        switch (shape.motion) {
            case PlanShape::Motion::Fixed: break;
            case PlanShape::Motion::Planet:
                centre = turned(centre);
                for (auto& p : pts) p = turned(p);
                break;
            case PlanShape::Motion::Linear: {
                const glm::vec2 move = shape.velocity * seconds;
                centre += move;
                glm::vec2 mid{0.0f};
                for (auto& p : pts) {
                    p += move;
                    mid += p / static_cast<float>(pts.size());
                }
                // This continue leaves the switch too and goes on to the next shape, so a shape
                // whose middle is left of vanishX adds no range at all.
                if ((shape.circle ? centre.x : mid.x) < shape.vanishX) continue;
                // Clamped at 0 because pose 0 has a negative time, which would shrink the shape.
                const float grow = shape.spread * std::max(seconds, 0.0f);
                if (shape.circle) {
                    radius += grow;
                } else {
                    for (auto& p : pts) {
                        const glm::vec2 d = p - mid;
                        const float len = glm::length(d);
                        // Moves the corner straight away from the middle: one 2 units out, with a
                        // spread of 0.5 after 2 seconds, ends 3 units out.
                        if (len > 0.0f) p += d * (grow / len);
                    }
                }
                break;
            }
        }
        const float skin = shape.circle ? 0.0f : kPolygonSkin;
        auto span = [&](float d) {
            return shape.circle ? circleSpan(centre, radius, x, d) : polygonSpan(pts, x, d);
        };
        const int id = static_cast<int>(i);
        const float body = world_.radius + skin;
        switch (shape.role) {
            case PlanShape::Role::Solid: {
                const Span near = span(body);
                const Span far = span(body + options_.margin);
                if (far.empty()) break;
                // The near span may be empty while the far one is not. It is then stored inverted,
                // with lo above hi, so no height lies inside it, but the far bounds still count.
                pose.solids.push_back({near.lo, near.hi, far.lo, far.hi, id});
                if (shape.ground) {
                    const Span feet = span(world_.checkRadius + skin);
                    // The check circle sits feetOffset from the character's centre, so subtracting
                    // it turns the range into heights of the centre. With an offset of -0.5, feet
                    // at 1 to 2 mean a centre at 1.5 to 2.5.
                    if (!feet.empty())
                        pose.grounds.push_back({feet.lo - world_.feetOffset, feet.hi - world_.feetOffset,
                                                feet.lo - world_.feetOffset, feet.hi - world_.feetOffset, id});
                }
                break;
            }
            case PlanShape::Role::Hazard: {
                const Span near = span(body);
                const Span far = span(body + options_.margin);
                if (!far.empty()) pose.hazards.push_back({near.lo, near.hi, far.lo, far.hi, id});
                break;
            }
            case PlanShape::Role::Exit:
            case PlanShape::Role::Enter: {
                const Span near = span(body);
                if (near.empty()) break;
                auto& list = shape.role == PlanShape::Role::Exit ? pose.exits : pose.enters;
                // The margin does not apply to exits and enters, so the far bounds repeat the near
                // ones.
                list.push_back({near.lo, near.hi, near.lo, near.hi, id});
                break;
            }
        }
    }
    return pose;
}

float JumpPlanner::overlapDepth(const PlanWorld& world) {
    Options none;
    none.frames = 0;
    const JumpPlanner planner(world, none);
    float deepest = 0.0f;
    for (const Range& r : planner.poseAt(0.0f).solids)
        if (world.y > r.lo && world.y < r.hi) deepest = std::max(deepest, std::min(world.y - r.lo, r.hi - world.y));
    return deepest;
}

// Looks for the turn nearest to 0, going in the negative direction down to -maxDegrees, at which
// the character touches an exit. `turn` is written only when the result is true.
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
    constexpr float kStep = 0.05f;
    for (float t = -kStep; t >= -maxDegrees; t -= kStep) {
        if (!touching(t)) continue;
        float apart = t + kStep, touch = t;  // narrow down the edge
        // Each pass halves the 0.05 degree gap. `touch` only takes values that tested as touching,
        // so the returned turn does touch.
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (apart + touch);
            (touching(mid) ? touch : apart) = mid;
        }
        turn = touch;
        return true;
    }
    return false;
}

// Runs the frame's fixed steps on s. A frame without steps leaves s as it was and returns Alive;
// any other result ends the frame at once.
JumpPlanner::StepResult JumpPlanner::physics(State& s, int frame, float* clearance) const {
    const float h = world_.fixedStep;
    const int steps = stepsInFrame_[static_cast<size_t>(frame)];
    const Pose& now = poses_[static_cast<size_t>(frame)];
    for (int k = 0; k < steps; ++k) {
        // Bodies move in the first step of a frame and stand still in the others. If frame 7 has
        // two steps and the last step before it ran in frame 5, the first compares with pose 5 and
        // the second with pose 7.
        const Pose& before = poses_[static_cast<size_t>(k == 0 ? lastStepFrame_[static_cast<size_t>(frame)] : frame)];
        // The ground test sees the bodies where the last step left them.
        s.isPlanet = std::any_of(before.grounds.begin(), before.grounds.end(),
                                 [&](const Range& r) { return s.y >= r.lo && s.y <= r.hi; });
        const float yBefore = s.y;
        // Velocity changes first and the position uses the new value: from rest, with gravity -10
        // and a step of 0.02, vy becomes -0.2 and y drops by 0.004. The other order would give
        // different arcs.
        s.vy += world_.gravity * h;
        s.y += s.vy * h;
        for (const Range& r : now.solids) {
            if (s.y <= r.lo || s.y >= r.hi) continue;
            const Range* was = nullptr;
            for (const Range& b : before.solids)
                if (b.shape == r.shape && b.lo <= b.hi) was = &b;
            // Judged against the solid's old top, so a solid that rises into the character also
            // counts as landed on. With an old top of 2.00, a height before of 1.95 lands and 1.93
            // does not.
            if (was && yBefore >= was->hi - kLandTolerance) {
                s.y = r.hi - kRestDepth;
                // Keeps an upward speed, so a jump begun while still overlapping the solid is not
                // cancelled.
                s.vy = std::max(s.vy, 0.0f);
            } else if (was && yBefore <= was->lo + kLandTolerance) {
                s.y = r.lo + kRestDepth;
                s.vy = std::min(s.vy, 0.0f);
            } else {
                return StepResult::Dead;  // met a solid side on: the character would be shoved
            }
        }
        // Beside a solid (not on it, not under it) closer than the margin counts as a hit too.
        const float m = options_.margin;
        // Taking the margin and the tolerance off both ends of the far range leaves out the
        // character just above or below the solid. With no near range, a far range of 1.0 to 3.0
        // and a margin of 0.1, heights between 1.16 and 2.84 are hits.
        for (const Range& r : now.solids)
            if (m > 0.0f && s.y > r.farLo + m + kLandTolerance && s.y < r.farHi - m - kLandTolerance &&
                (r.lo > r.hi || s.y <= r.lo || s.y >= r.hi))
                return StepResult::Dead;
        bool hit = false;
        // The margin decides the hit, but clearance is measured to the hazard itself: y = 1.7
        // below a range of 2 to 3 gives 0.3, and inside the range it is negative. The loop goes on
        // after a hit so that clearance covers all hazards of the step.
        for (const Range& r : now.hazards) {
            if (s.y > r.farLo && s.y < r.farHi) hit = true;
            if (clearance) *clearance = std::min(*clearance, std::max(r.lo - s.y, s.y - r.hi));
        }
        if (hit) return StepResult::Dead;
        const bool inExit = std::any_of(now.exits.begin(), now.exits.end(),
                                        [&](const Range& r) { return s.y > r.lo && s.y < r.hi; });
        // An exit clears when the character leaves it, an enter on first touch. Hazards were
        // tested above, so a hit in the same step wins.
        if (s.inExit && !inExit) return StepResult::Cleared;
        s.inExit = inExit;
        if (std::any_of(now.enters.begin(), now.enters.end(), [&](const Range& r) { return s.y > r.lo && s.y < r.hi; }))
            return StepResult::Cleared;
    }
    return StepResult::Alive;
}

// Applies one frame's key state and tells whether it made a jump. The refill comes before the
// press, so a press on the ground uses the new jumps.
bool JumpPlanner::tick(State& s, bool press) const {
    if (s.isPlanet) s.jumps = static_cast<signed char>(world_.extraJumpsValue);
    // -1 means standing, so the jump off the ground makes it 0 and the next one in the air 1. The
    // speed test keeps a fast take-off from resetting the count while the ground test still holds.
    if (s.isPlanet && std::abs(s.vy) < 1.0f) s.airPresses = -1;
    bool jumped = false;
    // Only a change from released to pressed can jump, so presses on two frames running make one
    // jump at most.
    if (press && !s.pressedLast) {
        if (s.jumps >= 1) {
            s.vy = world_.jumpForce;
            --s.jumps;
            ++s.airPresses;
            jumped = true;
        } else if (world_.extraJumpsValue == 0 && s.isPlanet) {
            s.vy = world_.jumpForce;  // the keyboard-only ground jump
            ++s.airPresses;
            jumped = true;
        }
    }
    s.pressedLast = press;
    return jumped;
}

JumpPlanner::Plan JumpPlanner::search() const {
    struct Node {
        State s;
        int parent;
        bool pressed;
    };
    Plan plan;
    const State start{world_.y, world_.vy, static_cast<signed char>(world_.jumps), -1, world_.isPlanet, false, false};
    std::vector<Node> nodes{{start, -1, false}};
    size_t layerBegin = 0, layerEnd = 1;
    auto pathTo = [&](int index) {
        std::vector<int> frames;
        int frame = 0;
        // Each link to a parent is one frame, so the length of the chain is the frame of `index`.
        // The second walk counts down from it to number the presses.
        for (int i = index; i > 0; i = nodes[static_cast<size_t>(i)].parent) ++frame;
        for (int i = index, f = frame; i > 0; i = nodes[static_cast<size_t>(i)].parent, --f)
            if (nodes[static_cast<size_t>(i)].pressed) frames.push_back(f);
        std::reverse(frames.begin(), frames.end());
        return frames;
    };
    // Nearly equal states merge; of two that differ only in jumps left, the one with more wins.
    auto key = [](const State& s) {
        // Packs y in steps of 0.01 and vy in steps of 0.05 into separate bits; heights 1.231 and
        // 1.234 both round to 123 and can merge. The offsets keep negative values positive before
        // masking, as the + 1 does for airPresses.
        const auto qy = static_cast<uint64_t>(std::lround(s.y / 0.01f) + (1 << 20)) & 0x1FFFFF;
        const auto qv = static_cast<uint64_t>(std::lround(s.vy / 0.05f) + (1 << 17)) & 0x3FFFF;
        return qy | qv << 21 | uint64_t{s.isPlanet} << 40 | uint64_t{s.pressedLast} << 41 | uint64_t{s.inExit} << 42 |
               static_cast<uint64_t>(s.airPresses + 1) << 43;
    };
    const int cap = options_.maxStatesPerFrame;
    const int airEvery = std::max(options_.airPressEvery, 1);
    const int groundEvery = std::max(options_.groundPressEvery, 1);
    std::unordered_map<uint64_t, size_t> seen;
    for (int n = 1; n <= options_.frames; ++n) {
        seen.clear();
        const size_t before = nodes.size();
        for (size_t i = layerBegin; i < layerEnd; ++i) {
            // A copy, because the push_back calls below may move the nodes in memory.
            State moved = nodes[i].s;
            // Run once for both choices, since a press only acts after the frame's steps.
            const StepResult r = physics(moved, n, nullptr);
            if (r == StepResult::Dead) continue;
            for (bool press : {false, true}) {
                // Thins out the presses tried: with airEvery 3, an air press is tried on frames 3,
                // 6, 9 and so on.
                if (press && n % (moved.isPlanet ? groundEvery : airEvery) != 0) continue;
                if (press && moved.airPresses >= options_.maxAirPresses) continue;
                State next = moved;
                const bool jumped = tick(next, press);
                if (press && !jumped) continue;  // same as not pressing, bar the key state
                // Layers are built frame by frame, so no state kept from an earlier frame has
                // cleared before this one.
                if (r == StepResult::Cleared) {
                    nodes.push_back({next, static_cast<int>(i), press});
                    plan.outcome = Outcome::Cleared;
                    plan.endFrame = n;
                    plan.presses = pathTo(static_cast<int>(nodes.size()) - 1);
                    return plan;
                }
                const uint64_t k = key(next);
                const auto found = seen.find(k);
                if (found != seen.end()) {
                    Node& old = nodes[found->second];
                    // The replaced node belongs to the layer being built and has no children yet,
                    // so changing its parent breaks no path.
                    if (next.jumps > old.s.jumps) old = {next, static_cast<int>(i), press};
                    continue;
                }
                // Past the cap new states are dropped, but merging above still works. Once
                // truncated is set, a failed search speaks only for the states that were kept.
                if (static_cast<int>(nodes.size() - before) >= cap) {
                    plan.truncated = true;
                    continue;
                }
                seen.emplace(k, nodes.size());
                nodes.push_back({next, static_cast<int>(i), press});
            }
        }
        layerBegin = before;
        layerEnd = nodes.size();
        if (std::getenv("PLANDEBUG") && n % 20 == 0) std::fprintf(stderr, "frame %d states %zu\n", n, layerEnd - layerBegin);
        if (layerBegin == layerEnd) {
            plan.reason = "every timing fails by frame " + std::to_string(n);
            plan.endFrame = n;
            return plan;
        }
    }
    if (options_.surviveWins) {
        plan.outcome = Outcome::Survived;
        plan.endFrame = options_.frames;
        // Any state of the last layer has survived, so the first one is taken.
        plan.presses = pathTo(static_cast<int>(layerBegin));
        return plan;
    }
    plan.reason = "not cleared within " + std::to_string(options_.frames) + " frames";
    plan.endFrame = options_.frames;
    return plan;
}

// Runs the presses frame by frame in the same order as search(), without its press spacing, state
// merging or cap. The list may be in any order. minClearance stays infinite if no hazard range is
// met.
JumpPlanner::Plan JumpPlanner::replay(const std::vector<int>& presses) const {
    Plan plan;
    plan.presses = presses;
    plan.minClearance = kInf;
    State s{world_.y, world_.vy, static_cast<signed char>(world_.jumps), -1, world_.isPlanet, false, false};
    for (int n = 1; n <= options_.frames; ++n) {
        const StepResult r = physics(s, n, &plan.minClearance);
        if (r == StepResult::Dead) {
            plan.reason = "hit at frame " + std::to_string(n);
            plan.endFrame = n;
            return plan;
        }
        // Called before Cleared is handled, as in search(), but after a hit has already returned.
        tick(s, std::find(presses.begin(), presses.end(), n) != presses.end());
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
