#pragma once
#include <cstddef>
#include <vector>

#include "planner/JumpPlanner.hpp"
#include "planner/PlanModel.hpp"
#include "planner/SearchRoom.hpp"

// One search of jump timings over a model, breadth first: the states of each frame are grouped and
// merged when nearly equal, so the search is bounded and repeatable. Works in a room kept from
// search to search.
class PlanSearch {
public:
    PlanSearch(const PlanModel& model, SearchRoom& room) : model_(model), room_(room) {}

    JumpPlanner::Plan run();

private:
    // The presses on the way to node `index`.
    std::vector<int> pathTo(int index) const;
    // Ends a search that got no further than the nodes begin..end: the best of them is the plan.
    void finish(size_t begin, size_t end, size_t count, JumpPlanner::Plan& plan);

    const PlanModel& model_;
    SearchRoom& room_;
};
