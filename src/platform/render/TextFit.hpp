#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// How a text control's words go into its rectangle: lines broken at spaces where a line would be
// too wide, and the size brought down until the whole block fits, so a longer wording (Russian
// words are longer than English ones) never spills out of its button at any window size.
class TextFit {
public:
    // A line's width in pixels at a line height, and the distance between baselines at it.
    struct Measure {
        std::function<float(std::string_view line, float linePixels)> width;
        std::function<float(float linePixels)> lineSkip;
    };
    struct Result {
        std::vector<std::string> lines;
        float linePixels = 0.0f;  // the line height to draw at, at most the one asked for
    };

    // Never smaller than this share of the size asked for, nor than kMinPixels: beyond that the
    // text could not be read anyway, and it is better clipped than gone.
    static constexpr float kMinShare = 0.3f;
    static constexpr float kMinPixels = 6.0f;

    // `text` ('\n' breaks lines) at `linePixels` into a box of `box` pixels. Results are cached by
    // text, size and box; the cache starts over when it grows past a few hundred entries.
    const Result& fit(const std::string& text, float linePixels, glm::vec2 box, bool bold,
                      const Measure& measure);

    // Fits without the cache.
    static Result layout(std::string_view text, float linePixels, glm::vec2 box, const Measure& measure);

private:
    std::unordered_map<std::string, Result> cache_;
};

}  // namespace platform
