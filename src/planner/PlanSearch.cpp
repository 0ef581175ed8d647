#include "planner/PlanSearch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>

#include "planner/FourLanes.hpp"
#include "planner/FrameStep.hpp"
#include "planner/FrameStepFour.hpp"
#include "planner/MergeKeys.hpp"
#include "planner/MergeTable.hpp"

namespace {

// A new node's two links, both -1 (no child), written as one word.
constexpr int64_t kNoLinks = -1;

long riskLevel(const PlanState& s) {
    return MergeKeys::roundHalfAway(s.risk * 1000.0f);  // differences below a thousandth are noise
}

}  // namespace

std::vector<int> PlanSearch::pathTo(int index) const {
    const std::vector<PlanNode>& nodes = room_.nodes;
    std::vector<int> frames;
    int frame = 0;
    for (int i = index; i > 0; i = nodes[static_cast<size_t>(i)].parent()) ++frame;
    for (int i = index, f = frame; i > 0; i = nodes[static_cast<size_t>(i)].parent(), --f)
        if (nodes[static_cast<size_t>(i)].pressed()) frames.push_back(f);
    std::reverse(frames.begin(), frames.end());
    return frames;
}

// Of the states a stretch ends in, the least likely to have met a comet, then the one that keeps
// most choices: on the ground, jumps left, no more presses than needed.
void PlanSearch::finish(size_t begin, size_t end, size_t count, JumpPlanner::Plan& plan) {
    room_.layers.push_back(count);
    const std::vector<float>& later = room_.walk.cornered(room_.nodes, room_.links, room_.layers,
                                                          model_.comets.courses(), model_.options.oneAtATime);
    const std::vector<PlanNode>& nodes = room_.nodes;
    size_t best = begin;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (size_t i = begin; i < end; ++i) {
        const PlanState& st = nodes[i].s;
        const double risk = static_cast<double>(st.risk + later[i]);
        const double score = -1e6 * std::round(risk * 1000.0) + (st.isPlanet() ? 1e5 : 0.0) +
                             1e4 * st.jumps() - static_cast<double>(st.presses());
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    plan.presses = pathTo(static_cast<int>(best));
    plan.risk = nodes[best].s.risk + later[best];
}

JumpPlanner::Plan PlanSearch::run() {
    using Outcome = JumpPlanner::Outcome;
    const JumpPlanner::Options& options = model_.options;
    // States are moved four at a time as rows of four words: height, speed, risk, bits.
    static_assert(sizeof(PlanState) == sizeof(Floats4) && std::is_trivially_copyable_v<PlanState>);
    static_assert(sizeof(PlanNode) == sizeof(PlanState) + sizeof(int));
    JumpPlanner::Plan plan;
    // The nodes in use are the first `count`; the vector only grows, and what lies past `count` is
    // left over from an earlier search. The loop below keeps its counters in locals that nothing
    // else can reach, so that writing a node does not make the compiler reload them.
    std::vector<PlanNode>& nodes = room_.nodes;
    if (nodes.size() < 32768) nodes.resize(32768);
    std::vector<int>& links = room_.links;
    if (links.size() < 2 * nodes.size()) links.resize(2 * nodes.size());
    nodes[0] = PlanNode{model_.startState(), -2};
    links[0] = links[1] = -1;
    size_t count = 1;
    std::vector<size_t>& layers = room_.layers;  // where each frame's nodes begin
    layers.assign(1, 0);
    size_t layerBegin = 0, layerEnd = 1;
    const int cap = options.maxStatesPerFrame;
    const int frames = options.frames;
    const bool oneAtATime = options.oneAtATime;
    const size_t capacity = static_cast<size_t>(std::max(cap, 0));
    MergeTable seen(room_.slots, room_.generation, std::max<size_t>(capacity, 1));
    for (int n = 1; n <= frames; ++n) {
        // Every state of the frame has at most two children, and the frame keeps at most `cap`.
        const size_t most = std::min(capacity, 2 * (layerEnd - layerBegin));
        if (nodes.size() < count + most + 1) {
            nodes.resize(std::max(nodes.size() * 2, count + most + 1));
            links.resize(2 * nodes.size());
        }
        PlanNode* const node = nodes.data();
        int* const link = links.data();
        const MergeTable::Frame table = seen.clear(std::max<size_t>(most, 1));
        const size_t before = count;
        const size_t limit = before + capacity;
        size_t made = count;
        bool truncated = false;
        int clearedBy = -1;  // the node that cleared the piece, once one has
        // First every state's step and the children it leads to, in the order they are met, with
        // the keys they merge by; then, in that order, where each goes: cleared, merged into a
        // nearly equal one of this frame, or a new node. Two short loops keep what each needs in
        // registers, where one long one kept spilling.
        const FrameStep step = model_.frame(n);
        SearchRoom::Children& kids = room_.children;
        kids.reserve(2 * (layerEnd - layerBegin));
        PlanState* const states = kids.state.data();
        int* const froms = kids.from.data();
        size_t pending = 0;
        bool clearing = false;  // the last child cleared the piece
        // Most states fly through a frame touching nothing: those go four at a time.
        const bool inFours = !step.committedFrame && step.steps <= 1 && !oneAtATime;
        for (size_t i = layerBegin; i < layerEnd; ++i) {
            if (inFours && i + 4 <= layerEnd && step.four(node + i, i, states, froms, pending)) {
                i += 3;
                continue;
            }
            if (step.one(node[i].s, i, states, froms, pending)) {
                clearing = true;  // the plan is made: nothing after it counts
                break;
            }
        }
        uint64_t* const keys = kids.key.data();
        if (oneAtATime) {
            for (size_t c = 0; c < pending; ++c) keys[c] = MergeKeys::of(states[c]);
        } else {
            MergeKeys::ofFour(states, keys, pending);
        }
        // A child that cleared the piece comes last, and goes in as it is.
        const size_t merging = clearing ? pending - 1 : pending;
        for (size_t c = 0; c < merging; ++c) {
            const int from = froms[c];
            uint32_t slot = 0;
            if (const uint32_t* found = table.findOrFree(keys[c], slot)) {
                // Keep the one less likely to have met a comet, then the one with more jumps
                // left, then the one that pressed less.
                PlanNode& old = node[*found];
                const PlanState& s = states[c];
                const auto rank = [](const PlanState& st) {
                    return std::tuple(riskLevel(st), -st.jumps(), st.presses());
                };
                // Both ways lead to it, as far as dodging goes.
                if (rank(s) < rank(old.s)) {
                    old.s = s;
                    old.from = from;
                }
                link[from] = static_cast<int>(*found);
                continue;
            }
            if (made >= limit) {
                truncated = true;
                continue;
            }
            table.place(slot, keys[c], static_cast<uint32_t>(made));
            link[from] = static_cast<int>(made);
            // A new node leads nowhere yet.
            std::memcpy(link + 2 * made, &kNoLinks, sizeof kNoLinks);
            PlanNode& added = node[made++];
            moveRow(&added.s, &states[c]);
            added.from = from;
        }
        if (clearing) {
            const int from = froms[pending - 1];
            link[from] = static_cast<int>(made);
            std::memcpy(link + 2 * made, &kNoLinks, sizeof kNoLinks);
            node[made].s = states[pending - 1];
            node[made].from = from;
            clearedBy = static_cast<int>(made++);
        }
        count = made;
        plan.states = count;
        plan.truncated = plan.truncated || truncated;
        if (clearedBy >= 0) {
            plan.outcome = Outcome::Cleared;
            plan.endFrame = n;
            plan.presses = pathTo(clearedBy);
            plan.risk = nodes[static_cast<size_t>(clearedBy)].s.risk;
            return plan;
        }
        if (before == count) {
            plan.reason = "every timing fails by frame " + std::to_string(n) +
                          (plan.truncated ? " (some timings were not tried: too many at once)" : "");
            plan.endFrame = n;
            // What lasts longest, for a caller that must act anyway.
            finish(layerBegin, layerEnd, count, plan);
            return plan;
        }
        layerBegin = before;
        layerEnd = count;
        layers.push_back(before);
    }
    if (options.surviveWins) {
        plan.outcome = Outcome::Survived;
        plan.endFrame = frames;
        finish(layerBegin, layerEnd, count, plan);
        return plan;
    }
    plan.reason = "not cleared within " + std::to_string(frames) + " frames";
    plan.endFrame = frames;
    return plan;
}
