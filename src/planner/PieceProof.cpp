#include "planner/PieceProof.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "planner/JumpPlanner.hpp"
#include "planner/PieceTrial.hpp"

namespace {

// Where the first frame leaves the piece: the trial's planet turns once before the snapshot.
constexpr float kFirstFrameTurn = 60.0f / 60.0f;
// The piece appears just after the previous piece's area let go of the character.
constexpr float kPastTouch = 0.3f;
constexpr int kSlackFrames = 60;

std::string degrees(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(d));
    return buf;
}

float wrap(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    return (d < 0.0f ? d + 360.0f : d) - 180.0f;
}

// The first solid or hazard found in the start zone, as a description; empty when the zone is clear.
std::string startZoneIntruder(const PlanWorld& w) {
    const glm::vec2 c = w.planetCentre;
    const float me = glm::degrees(std::atan2(w.y - c.y, w.column - c.x));
    auto delay = [&](glm::vec2 p) {
        return wrap(me - glm::degrees(std::atan2(p.y - c.y, p.x - c.x))) + kFirstFrameTurn;
    };
    for (const PlanShape& s : w.shapes) {
        if (s.role != PlanShape::Role::Solid && s.role != PlanShape::Role::Hazard) continue;
        if (s.circle && glm::length(s.centre - c) < 0.01f) continue;  // the planet itself
        float lo = 1e9f, hi = -1e9f;
        if (s.circle) {
            const float d = glm::length(s.centre - c);
            const float half = d > s.radius ? glm::degrees(std::asin(s.radius / d)) : 180.0f;
            lo = delay(s.centre) - half;
            hi = delay(s.centre) + half;
        } else {
            for (const auto& p : s.points) {
                lo = std::min(lo, delay(p));
                hi = std::max(hi, delay(p));
            }
        }
        if (hi - lo > 180.0f) continue;  // straddles the far side of the planet
        if (hi >= PieceProof::kStartZoneFrom && lo <= PieceProof::kStartZoneTo)
            return std::string(s.role == PlanShape::Role::Hazard ? "a hazard" : "a solid") + " at " +
                   degrees(lo) + ".." + degrees(hi) + " degrees from the character when the piece appears";
    }
    return "";
}

bool hasRole(const PlanWorld& w, PlanShape::Role role) {
    return std::any_of(w.shapes.begin(), w.shapes.end(),
                       [role](const PlanShape& s) { return s.role == role; });
}

}  // namespace

PieceProof::Entry PieceProof::play(const std::string& pieceName, const char* label, float drop) {
    Entry e;
    e.label = label;
    e.drop = drop;
    if (!trial_.start(pieceName, 0.0f, drop)) {
        e.failure = "refused: " + trial_.error();
        return e;
    }
    const PlanWorld unturned = trial_.snapshot();
    if (hasRole(unturned, PlanShape::Role::Exit)) {
        // A stage or endless piece appears the moment the area of the piece before, which sits where
        // this one's does, lets go of the character.
        float touch = 0.0f;
        if (!JumpPlanner::exitTouchTurn(unturned, kGateReach, touch) || touch == 0.0f) {
            e.failure = "its piece-change area does not sit just past the character";
            return e;
        }
        e.phase = touch + kFirstFrameTurn + kPastTouch;
    } else if (!hasRole(unturned, PlanShape::Role::Enter)) {
        e.failure = "it has no piece-change area and no finish";
        return e;
    }
    if (!trial_.start(pieceName, e.phase, drop)) {
        e.failure = "refused: " + trial_.error();
        return e;
    }
    const PlanWorld world = trial_.snapshot();
    if (const std::string intruder = startZoneIntruder(world); !intruder.empty()) {
        e.failure = intruder;
        return e;
    }
    std::string lastFailure = "the planner found no timing";
    for (int air : {1, 2}) {
        for (float margin : {0.12f, 0.06f, 0.0f}) {
            JumpPlanner::Options o;
            o.margin = margin;
            o.maxAirPresses = air;
            const JumpPlanner::Plan plan = JumpPlanner(world, o).search();
            if (plan.outcome != JumpPlanner::Outcome::Cleared) {
                lastFailure = "the planner found no timing (" + plan.reason + ")";
                continue;
            }
            trial_.start(pieceName, e.phase, drop);
            const PieceTrial::Result r = trial_.play(plan.presses, plan.endFrame + kSlackFrames);
            if (r.outcome == PieceTrial::Outcome::Cleared) {
                e.cleared = true;
                e.presses = plan.presses;
                e.frames = r.frame;
                e.pickups = r.pickups;
                return e;
            }
            lastFailure = "the planned run " + r.detail + " at frame " + std::to_string(r.frame);
        }
    }
    e.failure = lastFailure;
    return e;
}

PieceProof::Verdict PieceProof::prove(const std::string& pieceName) {
    Verdict v;
    // The highest the character can be when a piece appears is the top of a double jump from the ground.
    for (const auto& [label, drop] : {std::pair{"standing", 0.0f}, std::pair{"falling from 2", 2.0f},
                                      std::pair{"falling from 4.1", 4.1f}}) {
        v.entries.push_back(play(pieceName, label, drop));
        const Entry& e = v.entries.back();
        if (!e.cleared) {
            v.failure = e.label + ": " + e.failure;
            return v;
        }
    }
    v.ok = true;
    return v;
}
