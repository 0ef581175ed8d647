// How a text goes into its rectangle: kept as it is when it fits, broken at spaces when the box
// has room for more lines, made smaller when it has not, and never smaller than the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextFit.hpp"

using platform::TextFit;

namespace {

// Every character (byte) half a line height wide; lines 1.2 line heights apart.
const TextFit::Measure kMono{
    [](std::string_view line, float px) { return static_cast<float>(line.size()) * px * 0.5f; },
    [](float px) { return px * 1.2f; }};

}  // namespace

TEST(TextFit, KeepsWrapsOrShrinksToStayInsideTheBox) {
    struct Case {
        const char* what;
        const char* text;
        float px;
        glm::vec2 box;
        std::vector<std::string> lines;
        bool shrunk;
    };
    // With kMono, "SOUND EFFECTS" at 20 is 13 * 20 * 0.5 = 130 wide. Two lines are 70 wide at most
    // and 48 high, which suits the 80 x 60 box. The 100 x 30 box is too low for them, so one line
    // shrinks to about 15.4.
    const Case cases[] = {
        {"fits as it is", "PLAY", 40, {200, 60}, {"PLAY"}, false},
        {"a tall box takes two lines", "SOUND EFFECTS", 20, {80, 60}, {"SOUND", "EFFECTS"}, false},
        {"a flat box makes it smaller", "SOUND EFFECTS", 20, {100, 30}, {"SOUND EFFECTS"}, true},
        {"one long word only shrinks", "ENGLISHLANGUAGE", 20, {120, 200}, {"ENGLISHLANGUAGE"}, true},
        {"given breaks stay", "A\nB", 20, {100, 100}, {"A", "B"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextFit::Result r = TextFit::layout(c.text, c.px, c.box, kMono);
        EXPECT_EQ(r.lines, c.lines);
        // Text that is not shrunk must keep exactly the size asked for.
        EXPECT_EQ(r.linePixels < c.px, c.shrunk);
        for (const auto& line : r.lines) EXPECT_LE(kMono.width(line, r.linePixels), c.box.x + 0.5f) << line;
        EXPECT_LE(kMono.lineSkip(r.linePixels) * static_cast<float>(r.lines.size()), c.box.y + 0.5f);
        // Without this bound a layout that shrinks far too much would pass the fit checks. The
        // hardest case here needs about 0.77 of its size.
        EXPECT_GT(r.linePixels, c.px * 0.7f) << "not much smaller than it needs to be";
    }
}

TEST(TextFit, StopsAtTheFloorWhenNothingFits) {
    const TextFit::Result r = TextFit::layout("A WORDING FAR TOO LONG", 100, {10, 5}, kMono);
    // At the floor the text may stick out of its box, so nothing is checked against the box here.
    EXPECT_FLOAT_EQ(r.linePixels, 100 * TextFit::kMinShare);
    // For small text the limit in pixels decides instead of the share of the requested size.
    const TextFit::Result tiny = TextFit::layout("WORD", 8, {1, 1}, kMono);
    EXPECT_FLOAT_EQ(tiny.linePixels, TextFit::kMinPixels);
    // Even an empty text in an empty box yields one line, so a caller can count on lines.front().
    const TextFit::Result empty = TextFit::layout("", 20, {0, 0}, kMono);
    EXPECT_EQ(empty.lines, std::vector<std::string>{""});
}

TEST(TextFit, CachesByTextSizeAndBox) {
    TextFit fit;
    int measured = 0;
    // Every width measurement is counted, so a layout done again instead of taken from the cache
    // shows up as a higher count.
    const TextFit::Measure counting{[&measured](std::string_view line, float px) {
                                        ++measured;
                                        return kMono.width(line, px);
                                    },
                                    kMono.lineSkip};
    const auto& first = fit.fit("SOUND EFFECTS", 20, {80, 30}, false, counting);
    const int once = measured;
    const auto& again = fit.fit("SOUND EFFECTS", 20, {80, 30}, false, counting);
    // Equal addresses mean that both calls returned the same stored entry, not two equal results.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(measured, once);
    // In the 80 x 30 box size 20 cannot stay: one line is 130 wide and two are 48 high. At 400
    // wide it can, so a smaller size here would mean the box is missing from the cache key.
    const auto& wider = fit.fit("SOUND EFFECTS", 20, {400, 30}, false, counting);
    EXPECT_FALSE(wider.linePixels < 20);
}
