#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "planner/CometWalk.hpp"
#include "planner/MergeTable.hpp"
#include "planner/PlanNode.hpp"
#include "planner/PlanState.hpp"

// Room a search works in, kept between searches so that planning again allocates next to nothing.
// What lies past the nodes a search uses is left over from an earlier one and never read again.
struct SearchRoom {
    // The states a frame's step led to, on their way into the search, with their parents (as a
    // node's `from`) and the keys they merge by, which are worked out four at a time.
    struct Children {
        std::vector<PlanState> state;
        std::vector<int> from;
        std::vector<uint64_t> key;
        void reserve(size_t n) {
            n = (n + 3) / 4 * 4;
            if (state.size() >= n) return;
            state.resize(n, PlanState{0.0f, 0.0f, 0.0f, 0});
            from.resize(n);
            key.resize(n);
        }
    };

    std::vector<PlanNode> nodes;
    // links[2 i] and links[2 i + 1]: the node that node i led to without and with a press, or -1.
    std::vector<int> links;
    Children children;           // of the frame being searched
    std::vector<size_t> layers;  // layers[n]: where frame n's nodes begin
    std::vector<MergeTable::Slot> slots;
    uint32_t generation = 0;
    CometWalk walk;
};
