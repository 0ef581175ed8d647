#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/vec2.hpp>

#include "planner/CometCourses.hpp"
#include "planner/PlanNode.hpp"
#include "planner/PlanPoses.hpp"
#include "planner/PlanState.hpp"

// What stepping a state through one frame needs to know, the same for every state of the frame, and
// the steps themselves, with the engine's order: the physics steps (gravity, contacts, triggers,
// then the ground test), then the frame tick's jump, then the comets' risk. One state at a time
// here; four flying states at once in FrameStepFour.hpp. Inline, as the search's loop calls them
// for every state.
struct FrameStep {
    enum class Result { Alive, Dead, Cleared };
    // Box2D lets a resting body sink this far into its support.
    static constexpr float kRestDepth = 0.005f;

    const PlanPoses::Pose& pose;
    int steps;
    float h, fall;  // a physics step's seconds, and the speed gravity adds in one
    const CometCourses::Threat *threats, *threatsEnd;
    bool committedFrame, due, groundTry, airTry;
    int maxAirPresses, extraJumps;
    float jumpForce;
    float column;      // the character's x
    bool surviveWins;  // leaving or entering areas ends nothing

    // The frame's physics steps.
    Result physics(PlanState& s) const;
    // The frame tick's jump: refill on the ground, then the jump if pressed (a press right after a
    // press is not tried: a key has to be let go first). False when the press did nothing.
    static bool jump(PlanState& s, bool press, int extraJumps, float jumpForce);
    // The comets' risk at the state's height.
    void meetThreats(PlanState& s) const;
    // Steps one node's state through the frame and writes its children: true when the last one
    // written cleared the piece.
    bool one(PlanState moved, size_t index, PlanState* states, int* froms, size_t& pending) const;
    // Steps four nodes (`first` is the index of the first) through the frame when they all fly
    // through it touching nothing, and writes their children: false, writing nothing, when one
    // does not. Only for frames with no committed presses and at most one physics step.
    bool four(const PlanNode* nodes, size_t first, PlanState* states, int* froms, size_t& pending) const;
};

[[gnu::always_inline]] inline FrameStep::Result FrameStep::physics(PlanState& s) const {
    const PlanPoses::Pose& now = pose;
    for (int k = 0; k < steps; ++k) {
        const float yBefore = s.y;
        s.vy += fall;
        s.y += s.vy * h;
        if (!(s.y >= now.reachLo && s.y <= now.reachHi)) {
            // Touching nothing: out of any area, off the ground.
            const bool left = s.inExit();
            s.set(PlanState::kInExit, false);
            if (left && !surviveWins) return Result::Cleared;
            s.set(PlanState::kPlanet, false);
            continue;
        }
        // Solids: stand on them from above, bump them from below; one that comes at the character
        // side on (or within the margin of it) would shove it, which a clean run never allows.
        for (const PlanPoses::Solid& solid : now.solids) {
            const PlanPoses::Range& r = solid.range;
            if (s.y <= r.farLo || s.y >= r.farHi) continue;
            const bool touching = s.y > r.lo && s.y < r.hi;
            switch (PlanPoses::contactOf(solid, now, glm::vec2(column, touching ? s.y : yBefore))) {
                case PlanPoses::Contact::Above:
                    if (touching) {
                        s.y = r.hi - kRestDepth;
                        s.vy = std::max(s.vy, 0.0f);
                    }
                    break;
                case PlanPoses::Contact::Below:
                    if (touching) {
                        s.y = r.lo + kRestDepth;
                        s.vy = std::min(s.vy, 0.0f);
                    }
                    break;
                case PlanPoses::Contact::Pushing:
                    return Result::Dead;
                case PlanPoses::Contact::Parting:
                    break;
            }
        }
        if (std::any_of(now.hazards.begin(), now.hazards.end(),
                        [&](const PlanPoses::Range& r) { return s.y > r.farLo && s.y < r.farHi; }))
            return Result::Dead;
        // A run that only has to survive goes on past the piece's end: the next piece follows.
        const bool inExit = std::any_of(now.exits.begin(), now.exits.end(),
                                        [&](const PlanPoses::Range& r) { return s.y > r.lo && s.y < r.hi; });
        const bool left = s.inExit() && !inExit;
        s.set(PlanState::kInExit, inExit);
        const bool entered = std::any_of(now.enters.begin(), now.enters.end(),
                                         [&](const PlanPoses::Range& r) { return s.y > r.lo && s.y < r.hi; });
        if ((left || entered) && !surviveWins) return Result::Cleared;
        // The ground test runs after the world has stepped, on the pose the step made.
        s.set(PlanState::kPlanet,
              std::any_of(now.grounds.begin(), now.grounds.end(),
                          [&](const PlanPoses::Range& r) { return s.y >= r.lo && s.y <= r.hi; }));
    }
    return Result::Alive;
}

[[gnu::always_inline]] inline bool FrameStep::jump(PlanState& s, bool press, int extraJumps,
                                                   float jumpForce) {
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
            s.set(PlanState::kPlanet, false);  // as the character does: the next step's test decides
        }
    }
    s.set(PlanState::kPressedLast, press);
    return jumped;
}

[[gnu::always_inline]] inline void FrameStep::meetThreats(PlanState& s) const {
    for (const CometCourses::Threat* t = threats; t != threatsEnd; ++t)
        if (s.y > t->lo && s.y < t->hi) s.risk += t->chance;
}

[[gnu::always_inline]] inline bool FrameStep::one(PlanState moved, size_t index, PlanState* states,
                                                  int* froms, size_t& pending) const {
    const FrameStep& f = *this;
    const Result r = physics(moved);
    if (r == Result::Dead) return false;
    // The comets' risk depends on the height alone, which the jump leaves as it is: both choices
    // meet the same.
    meetThreats(moved);
    PlanState pressed = moved;
    bool pressTried = false, pressWorks = false;
    if (f.committedFrame) {
        // A committed press that does nothing is the same as none.
        pressTried = f.due;
        pressWorks = jump(pressed, true, f.extraJumps, f.jumpForce);
    } else if ((moved.isPlanet() ? f.groundTry : f.airTry) && moved.airPresses() < f.maxAirPresses) {
        pressTried = true;
        pressWorks = jump(pressed, true, f.extraJumps, f.jumpForce);
    }
    const bool clearing = r == Result::Cleared;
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
