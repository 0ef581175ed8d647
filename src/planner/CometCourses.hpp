#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "planner/PlanWorld.hpp"

// The comets as a plan meets them. One in flight, whose speed is drawn anew every frame, is a
// chance to be met on the frames it may pass the character's column; one still to come, whose next
// start is drawn at random, is a course from each of its possible starts, which the search keeps a
// way open to dodge.
class CometCourses {
public:
    // Heights of the column a comet in flight may pass through on a frame, with the chance that it does.
    struct Threat {
        float lo, hi, chance;
    };
    // One way a comet's next flight may go, from one of its possible starts: the heights of the
    // column it passes through, frame by frame from `firstFrame`.
    struct Course {
        int restartFrame;  // the frame whose tick starts the flight
        float chance;
        int firstFrame = 0;
        std::vector<glm::vec2> spans;  // lo, hi; lo > hi where it is nowhere near
    };

    // The threats and courses of frames 1..`frames` of `world`, keeping the room the lists have.
    // With `fromNothing`, every start of a flight still to come is walked on its own; otherwise the
    // starts with one x share a walk.
    void reset(const PlanWorld& world, int frames, bool fromNothing);
    const std::vector<Threat>& threats(int frame) const { return threats_[static_cast<size_t>(frame)]; }
    const std::vector<Course>& courses() const { return courses_; }

private:
    // A comet's flight: frame `firstFrame`'s steps see it at `from`, each later frame one frame time
    // of `velocity` on, until its x falls below `vanishX`.
    struct Flight {
        glm::vec2 from, velocity;
        float radius, spread, vanishX;
        int firstFrame, restartFrame;
        float chance;  // that this flight happens at all
    };
    // Where along its line a comet is, as a few weighted samples of a normal spread; the middle
    // three are its likely part.
    static constexpr int kSamples = 5;
    // A frame on which a flight passes near the column, as its x alone decides it, which every start
    // with the same x shares: the height its mean has moved by then, and for each of its samples
    // that comes within reach (`near`, a bit each), the height of that sample over the mean and half
    // the height of the column it covers.
    struct FlightStep {
        int frame;
        float drop;
        float along[kSamples], half[kSamples];
        uint32_t near;
    };
    // The frames on which a flight passes near the column, up to the last frame of the threats.
    void walk(const PlanWorld& world, const Flight& flight, std::vector<FlightStep>& steps) const;
    // The threats of a comet in flight, from its walk: every sample near the column, by its weight.
    void addFlight(const PlanWorld& world, const Flight& flight, const std::vector<FlightStep>& steps);
    // The course of a flight still to come, from a walk of a start with its x: its likely part.
    void addCourse(const Flight& flight, const std::vector<FlightStep>& steps);

    std::vector<std::vector<Threat>> threats_;  // by frame
    std::vector<Course> courses_;
    // Course spans' room, kept from plan to plan, and a walk's.
    std::vector<std::vector<glm::vec2>> spareSpans_;
    std::vector<FlightStep> walk_;
};
