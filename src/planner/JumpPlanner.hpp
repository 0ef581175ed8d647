#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planner/PlanWorld.hpp"

class PlanModel;
struct SearchRoom;

// Searches jump timings for the character over a planned stretch of frames, with the same frame and
// physics-step order as the engine: step, contacts, ground test, then the frame tick's jump. States
// are grouped by frame and merged when nearly equal, so the search is breadth first, bounded and
// repeatable. The pieces' solids and hazards are walls; comets, whose speed is drawn anew every
// frame and whose next start is drawn at random, are a risk the search keeps low.
//
// Inside: PlanModel (the world, the options, the poses of PlanPoses and the comets of
// CometCourses), PlanSearch (the search, stepping states with FrameStep and merging them through
// MergeKeys and MergeTable) and CometWalk (the comets still to come, walked back over the tree).
class JumpPlanner {
public:
    struct Options {
        int frames = 420;     // frames to look ahead
        float margin = 0.0f;  // extra clearance kept from hazards and from the sides of solids
        // Being alive after the last frame is success; leaving or entering areas ends nothing.
        bool surviveWins = false;
        int maxStatesPerFrame = 6000;
        int groundPressEvery = 2;  // on the ground, presses are tried only on every n-th frame
        int airPressEvery = 4;     // in the air likewise
        // Past this many frames, presses are tried only on every coarsePressEvery-th frame
        // anywhere: far plans only need to show that a way exists.
        int coarseAfter = 1 << 30;
        int coarsePressEvery = 4;
        int maxAirPresses = 1;  // presses tried per stay in the air, after the one that left the ground
        // The first committedFrames frames press on the frames of `committed` (1 = the next frame)
        // and on no others: what was decided earlier and can no longer be changed, as a player's
        // reaction time leaves it.
        int committedFrames = 0;
        std::vector<int> committed;
        // Steps every state on its own and works out each merge key alone, builds every pose and
        // comet course from nothing, and walks the comets still to come back one course at a time:
        // the plain way, which the search's four-at-a-time way, what the poses and courses share,
        // and the comet walk's courses taken together must match plan for plan.
        bool oneAtATime = false;
    };

    enum class Outcome { Cleared, Survived, Failed };

    struct Plan {
        Outcome outcome = Outcome::Failed;
        // Frames (1 = the next frame) on which to press the jump key; when Failed, the presses that
        // last longest.
        std::vector<int> presses;
        int endFrame = 0;        // frame on which the piece was cleared, or the search ended
        std::string reason;      // why nothing was found
        bool truncated = false;  // some frame had more states than the cap
        size_t states = 0;       // states the search kept, over every frame
        // Roughly the chance of meeting a comet on the way: one in flight, or one starting over
        // where no way on dodges it.
        float risk = 0.0f;
    };

    // Room a search works in, kept between searches so that planning again allocates next to
    // nothing. Any planner may use any buffers: the plan is the same as with fresh ones.
    class Buffers {
    public:
        Buffers();
        ~Buffers();
        Buffers(Buffers&&) noexcept;
        Buffers& operator=(Buffers&&) noexcept;

    private:
        friend class JumpPlanner;
        std::unique_ptr<SearchRoom> room_;
    };

    JumpPlanner(const PlanWorld& world, Options options);
    ~JumpPlanner();
    JumpPlanner(JumpPlanner&&) noexcept;
    JumpPlanner& operator=(JumpPlanner&&) noexcept;

    // The key states of one frame merge by, from a state's height, speed and flags (the low 11 bits
    // of its bits), worked out alone or four at a time; the two agree for every height and speed
    // below 1e9 merge steps.
    static uint64_t mergeKey(float y, float vy, uint32_t flags, bool fourAtATime);
    // Plans for another world or with other options, as a new planner would, keeping the room
    // this one has.
    void reset(const PlanWorld& world, Options options);

    Plan search() const;
    Plan search(Buffers& buffers) const;
    // How deep a character at height `y` sits inside any solid after `seconds`, in units.
    float overlapDepth(float seconds, float y) const;
    // The turn of the planet (degrees, negative = clockwise, down to -maxDegrees) at which a
    // piece-change area first touches the character; false when none does.
    static bool exitTouchTurn(const PlanWorld& world, float maxDegrees, float& turn);
    // Replays a press list in the model; the outcome it reaches, the risk from comets in flight it
    // runs, and the character's height after every frame when `heights` is given.
    Plan replay(const std::vector<int>& presses, std::vector<float>* heights = nullptr) const;

private:
    std::unique_ptr<PlanModel> model_;
};
