#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "planner/PlanWorld.hpp"

// Searches jump timings for the character over a planned stretch of frames, with the same frame and
// physics-step order as the engine: step, contacts, ground test, then the frame tick's jump. States
// are grouped by frame and merged when nearly equal, so the search is breadth first, bounded and
// repeatable. The pieces' solids and hazards are walls; comets, whose speed is drawn anew every
// frame and whose next start is drawn at random, are a risk the search keeps low.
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
        // Steps every state on its own and works out each merge key alone, and builds every pose
        // and comet course from nothing: the plain way, which the search's four-at-a-time way, and
        // what the poses and courses share, must match plan for plan.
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
    struct Buffers;

    JumpPlanner(const PlanWorld& world, Options options);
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
    // Heights of the character's centre at which it touches a shape: `lo`..`hi` for contact, the
    // wider `farLo`..`farHi` once the margin is added.
    struct Range {
        float lo, hi, farLo, farHi;
        int shape;
    };
    // A solid where it stands at one pose, and how fast it moves, to tell which way it meets the character.
    struct Solid {
        Range range;
        bool circle;
        glm::vec2 centre;
        float radius;
        uint32_t first = 0, count = 0;  // its outline: points first.. of the pose's list
        glm::vec2 pivot;                // planet centre, for a turning solid
        float spin;                     // radians per second about `pivot`
        glm::vec2 velocity;
        float winding = 1.0f;  // 1 when the outline runs counter-clockwise
    };
    // Column ranges of every shape at the pose bodies have during the steps of one frame.
    struct Pose {
        std::vector<Solid> solids;
        std::vector<Range> grounds, hazards, exits, enters;
        std::vector<glm::vec2> points;  // the solids' outlines
        // For each of `points`, the edge to the next one round its outline: the outward normal (x,
        // y) and the length (z), as the spans were found with; a contact test needs them again.
        std::vector<glm::vec3> edges;
        // Heights outside which no solid, hazard or area of the pose can touch the character: most
        // states of a search are nowhere near one.
        float reachLo = std::numeric_limits<float>::infinity();
        float reachHi = -std::numeric_limits<float>::infinity();
    };
    enum class Contact { Above, Below, Pushing, Parting };
    // How a solid meets the character's centre `c`: from above or below, or on its side moving in or away.
    static Contact contactOf(const Solid& solid, const Pose& pose, glm::vec2 c);
    struct State {
        float y, vy;
        // Chance of meeting a comet already in flight, summed over frames: not part of what makes
        // states equal.
        float risk;
        // The rest in one word, so that a state copies in four moves: on the ground, the key held
        // last frame, inside a piece-change area, presses since the character last stood still on
        // ground (plus one), jumps left, and presses so far (not part of what makes states equal).
        // The low eleven bits are what merging compares besides height and speed.
        uint32_t bits;
        static constexpr uint32_t kPlanet = 1, kPressedLast = 2, kInExit = 4;
        bool isPlanet() const { return bits & kPlanet; }
        bool pressedLast() const { return bits & kPressedLast; }
        bool inExit() const { return bits & kInExit; }
        void set(uint32_t flag, bool on) { bits = on ? bits | flag : bits & ~flag; }
        int airPresses() const { return static_cast<int>(bits >> 3 & 0xFF) - 1; }
        void setAirPresses(int n) {
            bits = (bits & ~(0xFFu << 3)) | (static_cast<uint32_t>(n + 1) & 0xFF) << 3;
        }
        int jumps() const { return static_cast<signed char>(bits >> 11 & 0xFF); }
        void setJumps(int n) { bits = (bits & ~(0xFFu << 11)) | (static_cast<uint32_t>(n) & 0xFF) << 11; }
        int presses() const { return static_cast<int>(bits >> 19 & 0xFF); }
        void setPresses(int n) { bits = (bits & ~(0xFFu << 19)) | (static_cast<uint32_t>(n) & 0xFF) << 19; }
    };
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
    // A comet's flight: frame `firstFrame`'s steps see it at `from`, each later frame one frame time
    // of `velocity` on, until its x falls below `vanishX`.
    struct Flight {
        glm::vec2 from, velocity;
        float radius, spread, vanishX;
        int firstFrame, restartFrame;
        float chance;  // that this flight happens at all
    };
    // The states a frame's step led to, on their way into the search, with their parents (as a
    // node's `from`) and the keys they merge by, which are worked out four at a time.
    struct Children {
        std::vector<State> state;
        std::vector<int> from;
        std::vector<uint64_t> key;
        void reserve(size_t n) {
            n = (n + 3) / 4 * 4;
            if (state.size() >= n) return;
            state.resize(n, State{0.0f, 0.0f, 0.0f, 0});
            from.resize(n);
            key.resize(n);
        }
    };
    // The keys of the first n states (rounded up to four; the list has room for them).
    static void keysOf(const State* states, uint64_t* key, size_t n);
    static uint64_t keyOf(const State& s);
    // Comets that may fly at random speeds are a chance to be met rather than a wall.
    static bool isSoft(const PlanShape& shape);
    // The threats of a comet in flight, frame by frame.
    void addFlight(const Flight& flight);
    // A frame on which a flight still to come passes near the column, as its x alone decides it,
    // which every start with the same x shares: the height its mean has moved by then, and for
    // each of its likely samples that comes within reach (`near`, a bit each), the height of that
    // sample over the mean and half the height of the column it covers.
    struct FlightStep {
        int frame;
        float drop;
        float along[3], half[3];
        uint32_t near;
    };
    // The frames on which a flight still to come passes near the column.
    void walkFlight(const Flight& flight, std::vector<FlightStep>& steps) const;
    // The course of a flight still to come, given the frames of a walk from a start with its x.
    void addCourse(const Flight& flight, const std::vector<FlightStep>& steps);
    // One state of the search, its parent and what it did: 20 bytes, as a search writes tens of
    // thousands and the comet walk reads them all again. The states its two choices led to are
    // kept apart, in the search's links, where the walk reads them close together.
    struct Node {
        State s;
        int from;  // the parent's index, twice, plus 1 when it pressed: its entry in the links
        int parent() const { return from >> 1; }
        bool pressed() const { return from & 1; }
    };
    // What stepping a state through one frame needs to know: the same for every state of the frame.
    struct FrameStep {
        const Pose& pose;
        int steps;
        float h, fall;  // a physics step's seconds, and the speed gravity adds in one
        const Threat *threats, *threatsEnd;
        bool committedFrame, due, groundTry, airTry;
        int maxAirPresses, extraJumps;
        float jumpForce;
    };
    // Steps four nodes (`first` is the index of the first) through the frame when they all fly
    // through it touching nothing, and writes their children: false, writing nothing, when one
    // does not. Only for frames with no committed presses and at most one physics step.
    bool stepFour(const FrameStep& f, const Node* four, size_t first, State* states, int* froms,
                  size_t& pending) const;
    // Steps one node's state through the frame and writes its children: true when the last one
    // written cleared the piece.
    bool stepOne(const FrameStep& f, State moved, size_t index, State* states, int* froms,
                 size_t& pending) const;
    // For every node of the last layer of the buffers' search, the chance summed along its path that a comet
    // starting over later meets it with no way left to dodge: a node where the flight starts counts
    // each course that every way on from it meets (or dies on the pieces before it has passed).
    const std::vector<float>& cornered(Buffers& buffers) const;
    // A course walked back by cornered(), and where it is near the column on one frame.
    struct Walk {
        size_t course;
        int firstFrame, end;
    };
    struct Near {
        glm::vec2 span;  // heights the course passes through on the frame
        uint64_t bit;    // the course's
    };

public:
    struct MergeSlot {
        uint64_t key = 0;
        uint32_t value = 0;
        uint32_t generation = 0;
    };

private:
    enum class StepResult { Alive, Dead, Cleared };

    State startState() const;
    // The presses on the way to node `index` of the buffers' search.
    static std::vector<int> pathTo(const Buffers& buffers, int index);
    // Ends a search that got no further than the nodes begin..end: the best of them is the plan.
    void finish(Buffers& buffers, size_t begin, size_t end, size_t count, Plan& plan) const;
    static long riskLevel(const State& s);
    void buildPoses();
    void buildThreats();
    Pose poseAt(float seconds) const;
    // Room for building poses: one outline and its edges, and, while the poses of a plan are built
    // one frame after another, for each shape the first frame that needs to look at it again.
    struct PoseRoom {
        std::vector<glm::vec2> pts;
        std::vector<glm::vec3> edges;
        std::vector<int> lookAt;
    };
    // The same into `pose`, keeping the room its lists have; `frame` is the pose's frame when the
    // poses of frames before it were built with the same room, or -1 to look at every shape.
    void poseInto(Pose& pose, float seconds, PoseRoom& room, int frame) const;
    // The physics steps of one frame: gravity, contacts, triggers, then the ground test.
    StepResult physics(State& s, int frame) const;
    // The same, given the frame's pose and steps, the step's seconds and the speed gravity adds in one.
    StepResult physics(State& s, const Pose& now, int steps, float h, float fall) const;
    // The frame tick: refill on the ground, then the jump if pressed (a press right after a press is
    // not tried: a key has to be let go first), then the comets' risk. False when the press did
    // nothing.
    bool tick(State& s, bool press, int frame) const;
    // The two halves of the tick: the jump, and the comets' risk at the frame's height.
    bool jump(State& s, bool press) const;
    static bool jump(State& s, bool press, int extraJumps, float jumpForce);
    void meetThreats(State& s, int frame) const;

    struct Bound {
        glm::vec2 centre;
        float radius;
    };

    PlanWorld world_;
    Options options_;
    std::vector<Bound> bounds_;  // by shape, at the planning start
    // By shape, the distance of its bound's centre from the column beyond which no span of it can
    // be found, and for a turning shape, that centre's distance from the planet's centre.
    struct Reach {
        float cutoff;
        float arm;
    };
    std::vector<Reach> reaches_;
    // The shapes a pose may find spans of, in order: not the comets that may fly at random speeds
    // (a chance to meet, see buildThreats), nor fixed shapes nowhere near the column.
    std::vector<uint32_t> walls_;
    // Course spans' room, kept from plan to plan, and a walk's.
    std::vector<std::vector<glm::vec2>> spareSpans_;
    std::vector<FlightStep> walk_;
    std::vector<int> stepsInFrame_;  // physics steps in frame i (index 0: the frame before the start)
    std::vector<Pose> poses_;        // index i: bodies' pose during the steps of frame i (none in 0)
    std::vector<std::vector<Threat>> threats_;  // by frame
    std::vector<Course> courses_;
};

struct JumpPlanner::Buffers {
private:
    friend class JumpPlanner;
    std::vector<Node> nodes;
    // links[2 i] and links[2 i + 1]: the node that node i led to without and with a press, or -1.
    std::vector<int> links;
    Children children;           // of the frame being searched
    std::vector<size_t> layers;  // layers[n]: where frame n's nodes begin
    std::vector<MergeSlot> slots;
    uint32_t generation = 0;
    std::vector<float> charged;
    std::vector<char> charges;
    std::vector<size_t> order;
    std::vector<uint64_t> way;
    std::vector<Walk> group;
    std::vector<Near> near;
    std::vector<float> edges;
    std::vector<uint64_t> inside;
};
