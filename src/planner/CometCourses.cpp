#include "planner/CometCourses.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "planner/PlanShape.hpp"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;
constexpr float kZ[] = {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};
constexpr float kWeight[] = {0.092f, 0.241f, 0.332f, 0.241f, 0.092f};
// The frame's pose is where a comet was at the tick; by the steps it has moved on a little.
constexpr float kTimingSlack = 0.1f;

}  // namespace

void CometCourses::walk(const PlanWorld& world, const Flight& f, std::vector<FlightStep>& steps) const {
    static_assert(std::size(kZ) == kSamples && std::size(kWeight) == kSamples);
    steps.clear();
    const float reach = world.radius + f.radius + kTimingSlack;
    const float speed = glm::length(f.velocity);
    if (!(speed > 0.0f)) return;
    const glm::vec2 along = f.velocity / speed;
    const int frames = static_cast<int>(threats_.size()) - 1;
    auto flyingAt = [&](int n) { return static_cast<float>(n - f.firstFrame) * world.frameTime; };
    auto meanXAt = [&](int n) { return f.from.x + f.velocity.x * flyingAt(n); };
    auto sigmaAt = [&](int n) {
        return f.spread * std::sqrt(std::max(static_cast<float>(n - 1) * world.frameTime, 0.0f));
    };
    // Every sample still beyond reach to the right: nothing to note yet.
    auto farRight = [&](float meanX, float sigma) {
        return meanX - std::abs(along.x * sigma * kZ[0]) - 0.01f >= world.column + reach;
    };
    int first = std::max(f.firstFrame, 1);
    if (f.velocity.x < 0.0f) {
        // Flying leftwards, a comet that is gone or within reach stays so on every later frame: the
        // frames before are passed over at once.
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
        FlightStep step{n, f.velocity.y * flying, {}, {}, 0};
        for (int k = 0; k < kSamples; ++k) {
            const float atX = meanX + along.x * (sigma * kZ[k]);
            const float dx = atX - world.column;
            if (std::abs(dx) >= reach) continue;
            step.along[k] = along.y * (sigma * kZ[k]);
            step.half[k] = std::sqrt(reach * reach - dx * dx);
            step.near |= 1u << k;
        }
        if (step.near) steps.push_back(step);
        // Flying leftwards: once even the last sample is past the column, it is gone for good.
        if (!step.near && meanX + along.x * sigma * kZ[0] < world.column - reach) break;
    }
}

void CometCourses::addFlight(const PlanWorld& world, const Flight& f, const std::vector<FlightStep>& steps) {
    const float reach = world.radius + f.radius + kTimingSlack;
    const float speed = glm::length(f.velocity);
    // A comet stays on a point of the column for about a mean chord of the reach circle over its
    // step per frame; dividing that out makes the sum over frames roughly the chance of a hit.
    const float perFrame = std::min(1.0f, speed * world.frameTime / (0.5f * kPi * reach));
    for (const FlightStep& step : steps) {
        const float meanY = f.from.y + step.drop;
        for (int k = 0; k < kSamples; ++k) {
            if (!(step.near >> k & 1u)) continue;
            const float atY = meanY + step.along[k];
            threats_[static_cast<size_t>(step.frame)].push_back(
                {atY - step.half[k], atY + step.half[k], f.chance * kWeight[k] * perFrame});
        }
    }
}

void CometCourses::addCourse(const Flight& f, const std::vector<FlightStep>& steps) {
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
        for (int k = 1; k + 1 < kSamples; ++k) {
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

void CometCourses::reset(const PlanWorld& world, int frames, bool fromNothing) {
    threats_.resize(static_cast<size_t>(frames) + 1);
    for (std::vector<Threat>& frame : threats_) frame.clear();
    for (Course& course : courses_) spareSpans_.push_back(std::move(course.spans));
    courses_.clear();
    if (!(world.frameTime > 0.0f)) return;
    // Comets in flight: frame n's steps see the pose of frame n - 1's tick.
    for (const PlanShape& shape : world.shapes)
        if (shape.isSoft()) {
            const Flight flight{
                shape.centre, shape.velocity, shape.radius, shape.spread, shape.vanishX, 1, -1, 1.0f};
            walk(world, flight, walk_);
            addFlight(world, flight, walk_);
        }
    // Flights still to come, from each of their possible starts: the restart is in some frame R's
    // tick, and frame R + 1's steps see the comet at its start.
    for (const PlanWorld::CometRestart& c : world.cometRestarts) {
        if (c.starts.empty()) continue;
        const int restartFrame = static_cast<int>(std::ceil(c.restart / world.frameTime));
        const float chance = 1.0f / static_cast<float>(c.starts.size());
        // Starts come by x, then y; the frames a flight passes the column on are the same for one x.
        for (size_t i = 0; i < c.starts.size(); ++i) {
            const Flight flight{c.starts[i], glm::vec2(-c.speed), c.radius,     c.spread,
                                c.vanishX,   restartFrame + 1,    restartFrame, chance};
            if (fromNothing || i == 0 || c.starts[i].x != c.starts[i - 1].x) walk(world, flight, walk_);
            addCourse(flight, walk_);
        }
    }
}
