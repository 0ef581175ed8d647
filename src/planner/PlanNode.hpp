#pragma once
#include "planner/PlanState.hpp"

// One state of the search's tree, its parent and what it did: 20 bytes, as a search writes tens of
// thousands and the comet walk reads them all again. The states its two choices led to are kept
// apart, in the search's links, where the walk reads them close together.
struct PlanNode {
    PlanState s;
    int from;  // the parent's index, twice, plus 1 when it pressed: its entry in the links
    int parent() const { return from >> 1; }
    bool pressed() const { return from & 1; }
};
