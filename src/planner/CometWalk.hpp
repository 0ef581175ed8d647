#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "planner/CometCourses.hpp"
#include "planner/PlanNode.hpp"

// The walk back over a search's tree that finds, for every node of its last layer, the chance
// summed along its path that a comet starting over later meets it with no way left to dodge: a node
// where the flight starts counts each course that every way on from it meets (or dies on the pieces
// before it has passed). Keeps its room from walk to walk.
class CometWalk {
public:
    // The tree is `nodes`, `links` (links[2 i] and links[2 i + 1]: the node that node i led to
    // without and with a press, or -1) and `layers` (layers[n]: where frame n's nodes begin; the
    // last entry is where the tree ends). The sums are by node; only the last layer's are asked
    // for. Up to 64 courses are walked back together; `oneAtATime` walks each on its own, the plain
    // way the other must match.
    const std::vector<float>& cornered(const std::vector<PlanNode>& nodes, const std::vector<int>& links,
                                       const std::vector<size_t>& layers,
                                       const std::vector<CometCourses::Course>& courses, bool oneAtATime);

private:
    // A course walked back, and where it is near the column on one frame.
    struct Walk {
        size_t course;
        int firstFrame, end;
    };
    struct Near {
        glm::vec2 span;  // heights the course passes through on the frame
        uint64_t bit;    // the course's
    };
    // The courses of order_ walked back, up to 64 together, and each on its own; `last` is the
    // deepest frame with nodes.
    void walkTogether(const std::vector<CometCourses::Course>& courses, int last);
    void walkAlone(const std::vector<CometCourses::Course>& courses, int last);
    // Frame `from`'s layer, zeroed the first time it is to be charged.
    void toCharge(int from);
    int fromOf(const CometCourses::Course& course) const;

    const std::vector<PlanNode>* nodes_ = nullptr;
    const std::vector<int>* links_ = nullptr;
    const std::vector<size_t>* layers_ = nullptr;
    std::vector<float> charged_;
    // By frame: its layer is zeroed to be charged (1), and charged with something (2).
    std::vector<char> charges_;
    std::vector<size_t> order_;  // the courses to walk, by start
    std::vector<uint64_t> way_;
    std::vector<Walk> group_;
    std::vector<Near> near_;
    std::vector<float> edges_;
    std::vector<uint64_t> inside_;
    std::vector<char> dodges_;  // by node, for a course walked on its own
};
