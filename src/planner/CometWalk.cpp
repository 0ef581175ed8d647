#include "planner/CometWalk.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// How many of the sorted values are at most y (std::upper_bound's place), halving without a
// branch: the heights a search meets fall on either side at random, which a branch mispredicts.
size_t countNotAbove(const std::vector<float>& sorted, float y) {
    if (sorted.empty()) return 0;
    const float* at = sorted.data();
    for (size_t n = sorted.size(); n > 1;) {
        const size_t half = n / 2;
        at = at[half] <= y ? at + half : at;
        n -= half;
    }
    return static_cast<size_t>(at - sorted.data()) + (*at <= y ? 1 : 0);
}

// The last frame a course is near the column on, within a tree whose deepest frame is `last`.
int endOf(const CometCourses::Course& course, int last) {
    return std::min(course.firstFrame + static_cast<int>(course.spans.size()) - 1, last);
}

}  // namespace

int CometWalk::fromOf(const CometCourses::Course& course) const {
    return std::max(course.restartFrame, 0);
}

void CometWalk::toCharge(int from) {
    const std::vector<size_t>& layers = *layers_;
    if (charges_[static_cast<size_t>(from)]) return;
    charges_[static_cast<size_t>(from)] = 1;
    std::fill(charged_.begin() + static_cast<std::ptrdiff_t>(layers[static_cast<size_t>(from)]),
              charged_.begin() + static_cast<std::ptrdiff_t>(layers[static_cast<size_t>(from) + 1]), 0.0f);
}

const std::vector<float>& CometWalk::cornered(const std::vector<PlanNode>& nodes,
                                              const std::vector<int>& links,
                                              const std::vector<size_t>& layers,
                                              const std::vector<CometCourses::Course>& courses,
                                              bool oneAtATime) {
    nodes_ = &nodes;
    links_ = &links;
    layers_ = &layers;
    std::vector<float>& charged = charged_;
    const size_t count = layers.back();
    // Only the layers where a flight starts charge their own nodes; those are zeroed when first
    // walked, and every other entry is written from its parent's at the end.
    if (charged.size() < count) charged.resize(count);
    std::vector<char>& charges = charges_;
    charges.assign(layers.size(), 0);
    const int last = static_cast<int>(layers.size()) - 2;  // the deepest frame with nodes
    std::vector<size_t>& order = order_;
    order.clear();
    for (size_t c = 0; c < courses.size(); ++c) {
        const CometCourses::Course& course = courses[c];
        if (fromOf(course) <= last && course.firstFrame <= endOf(course, last)) order.push_back(c);
    }
    // By start, and in their own order within one: the order their chances add up in.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return fromOf(courses[a]) < fromOf(courses[b]); });
    if (oneAtATime) {
        walkAlone(courses, last);
    } else {
        walkTogether(courses, last);
    }
    // Parents come before their children. Above the first layer charged with something, every
    // node's sum is 0; a layer where every way dodges every flight adds nothing to its nodes; and
    // only the last layer's sums are asked for.
    const size_t first = static_cast<size_t>(std::find(charges.begin(), charges.end(), 2) - charges.begin());
    if (first + 1 >= layers.size()) {
        std::fill(charged.begin() + static_cast<std::ptrdiff_t>(layers[layers.size() - 2]),
                  charged.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
        return charged;
    }
    for (size_t n = first + 1; n + 1 < layers.size(); ++n) {
        const bool own = charges[n] == 2;
        for (size_t i = layers[n]; i < layers[n + 1]; ++i) {
            const float above = charged[static_cast<size_t>(nodes[i].parent())];
            charged[i] = own ? charged[i] + above : above;
        }
    }
    return charged;
}

void CometWalk::walkTogether(const std::vector<CometCourses::Course>& courses, int last) {
    const std::vector<PlanNode>& nodes = *nodes_;
    const std::vector<int>& links = *links_;
    const std::vector<size_t>& layers = *layers_;
    const std::vector<size_t>& order = order_;
    const size_t count = layers.back();
    // Up to 64 courses are walked back together, a bit of a mask each: between its start and the
    // frames it is near the column, a node's ways on are just its children's, for all at once. A
    // course's bits do not depend on how deep the walk began, as every way past its last frame
    // near the column dodges it, so courses starting on different frames share one walk.
    // By node, one on (node i at i + 1): bit k, some way on dodges course k. Entry 0, always 0, stands
    // for "no child" (link -1), so that a node's children are read without a branch: which nodes
    // pressed is as good as random. Every entry walked is written before it is read, so what a former
    // batch left there does no harm.
    std::vector<uint64_t>& way = way_;
    std::vector<Walk>& group = group_;
    std::vector<Near>& near = near_;
    std::vector<float>& edges = edges_;
    std::vector<uint64_t>& inside = inside_;
    if (way.size() < count + 1) way.resize(count + 1);
    way[0] = 0;
    for (size_t g = 0; g < order.size();) {
        group.clear();
        while (g < order.size() && group.size() < 64) {
            const CometCourses::Course& course = courses[order[g]];
            group.push_back({order[g], course.firstFrame, endOf(course, last)});
            ++g;
        }
        const int shallowest = fromOf(courses[group.front().course]);
        int deepest = fromOf(courses[group.back().course]);
        for (const Walk& w : group) deepest = std::max(deepest, w.end);
        for (int n = deepest; n >= shallowest; --n) {
            // Past a course's last frame near the column, every way dodges it.
            uint64_t past = 0;
            near.clear();
            float nearLo = kInf, nearHi = -kInf;  // round every span near on this frame
            for (size_t k = 0; k < group.size(); ++k) {
                const Walk& walk = group[k];
                if (walk.end <= n) past |= uint64_t{1} << k;
                if (n < walk.firstFrame || n > walk.end) continue;
                // A span with lo above hi is nowhere near and meets no node.
                const glm::vec2 span = courses[walk.course].spans[static_cast<size_t>(n - walk.firstFrame)];
                if (span.x < span.y) {
                    near.push_back({span, uint64_t{1} << k});
                    nearLo = std::min(nearLo, span.x);
                    nearHi = std::max(nearHi, span.y);
                }
            }
            // With many spans, the courses a height lies strictly inside are looked up among the
            // spans' ends: region 2j + 1 is the end edges[j] itself, region 2j the heights between
            // it and the one before. Each course has one span a frame, so its bit is set from the
            // region after its lower end up to the region of its upper end by toggling twice.
            const bool lookUp = near.size() > 8;
            if (lookUp) {
                edges.clear();
                for (const Near& c : near) {
                    edges.push_back(c.span.x);
                    edges.push_back(c.span.y);
                }
                std::sort(edges.begin(), edges.end());
                edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
                inside.assign(2 * edges.size() + 2, 0);
                const auto at = [&](float e) {
                    return static_cast<size_t>(std::lower_bound(edges.begin(), edges.end(), e) -
                                               edges.begin());
                };
                for (const Near& c : near) {
                    inside[2 * at(c.span.x) + 2] ^= c.bit;
                    inside[2 * at(c.span.y) + 1] ^= c.bit;
                }
                for (size_t r = 1; r < inside.size(); ++r) inside[r] ^= inside[r - 1];
            }
            const size_t layerEnd = layers[static_cast<size_t>(n) + 1];
            for (size_t i = layers[static_cast<size_t>(n)]; i < layerEnd; ++i) {
                const PlanNode& node = nodes[i];
                uint64_t w = past;
                if (n < deepest)
                    w |= way[static_cast<size_t>(links[2 * i] + 1)] |
                         way[static_cast<size_t>(links[2 * i + 1] + 1)];
                const float y = node.s.y;
                if (y > nearLo && y < nearHi) {
                    if (lookUp) {
                        const size_t above = countNotAbove(edges, y);
                        w &= ~inside[above > 0 && edges[above - 1] == y ? 2 * above - 1 : 2 * above];
                    } else {
                        for (const Near& c : near)
                            w &= ~(c.bit & (0 - static_cast<uint64_t>((y > c.span.x) & (y < c.span.y))));
                    }
                }
                way[i + 1] = w;
            }
        }
        // The bot sees the flight the frame after its tick starts it: from that frame's node on, it
        // may choose, so that node is the one cornered or not.
        for (size_t k = 0; k < group.size();) {
            const int from = fromOf(courses[group[k].course]);
            size_t to = k;
            while (to < group.size() && fromOf(courses[group[to].course]) == from) ++to;
            toCharge(from);
            for (size_t i = layers[static_cast<size_t>(from)]; i < layers[static_cast<size_t>(from) + 1]; ++i)
                for (size_t j = k; j < to; ++j)
                    if (!(way[i + 1] >> j & 1)) {
                        charged_[i] += courses[group[j].course].chance;
                        charges_[static_cast<size_t>(from)] = 2;
                    }
            k = to;
        }
    }
}

// The plain walk: for one course at a time, whether some way on from each node dodges it, frame by
// frame back from its last frame near the column to its start.
void CometWalk::walkAlone(const std::vector<CometCourses::Course>& courses, int last) {
    const std::vector<PlanNode>& nodes = *nodes_;
    const std::vector<int>& links = *links_;
    const std::vector<size_t>& layers = *layers_;
    std::vector<char>& dodges = dodges_;
    dodges.assign(layers.back(), 0);
    const auto dodgesFrom = [&](int link) { return link >= 0 && dodges[static_cast<size_t>(link)]; };
    for (const size_t c : order_) {
        const CometCourses::Course& course = courses[c];
        const int from = fromOf(course), end = endOf(course, last);
        for (int n = end; n >= from; --n) {
            for (size_t i = layers[static_cast<size_t>(n)]; i < layers[static_cast<size_t>(n) + 1]; ++i) {
                // Past the last frame near the column, every way dodges it.
                bool dodged = n == end || dodgesFrom(links[2 * i]) || dodgesFrom(links[2 * i + 1]);
                if (n >= course.firstFrame) {
                    const glm::vec2 span = course.spans[static_cast<size_t>(n - course.firstFrame)];
                    const float y = nodes[i].s.y;
                    if (y > span.x && y < span.y) dodged = false;
                }
                dodges[i] = dodged;
            }
        }
        toCharge(from);
        for (size_t i = layers[static_cast<size_t>(from)]; i < layers[static_cast<size_t>(from) + 1]; ++i)
            if (!dodges[i]) {
                charged_[i] += course.chance;
                charges_[static_cast<size_t>(from)] = 2;
            }
    }
}
