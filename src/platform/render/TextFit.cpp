#include "platform/render/TextFit.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::size_t kCacheLimit = 512;
// Each try is this much smaller than the last: fine enough that a fitted text is not much smaller
// than it needs to be.
constexpr float kShrink = 0.94f;

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t nl = text.find('\n');
        out.push_back(text.substr(0, nl));
        if (nl == std::string_view::npos) return out;
        text.remove_prefix(nl + 1);
    }
}

// Greedy breaking at spaces; a single word wider than the box keeps a line of its own.
void wrap(std::string_view paragraph, float px, float maxWidth, const TextFit::Measure& m,
          std::vector<std::string>& out) {
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
        size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(at, end - at);
        if (line.empty()) {
            line = word;
        } else {
            std::string longer = line + " " + std::string(word);
            if (m.width(longer, px) <= maxWidth) {
                line = std::move(longer);
            } else {
                out.push_back(std::move(line));
                line = word;
            }
        }
        at = end + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

TextFit::Result TextFit::layout(std::string_view text, float linePixels, glm::vec2 box,
                                const Measure& measure) {
    Result r;
    const std::vector<std::string_view> paragraphs = splitLines(text);
    const float smallest = std::min(linePixels, std::max(kMinPixels, linePixels * kMinShare));
    for (float px = linePixels;; px *= kShrink) {
        if (px < smallest) px = smallest;
        r.lines.clear();
        r.linePixels = px;
        for (std::string_view p : paragraphs) wrap(p, px, box.x, measure, r.lines);
        bool fits = measure.lineSkip(px) * static_cast<float>(r.lines.size()) <= box.y + 0.5f;
        for (size_t i = 0; fits && i < r.lines.size(); ++i)
            fits = measure.width(r.lines[i], px) <= box.x + 0.5f;
        if (fits || px <= smallest) return r;
    }
}

const TextFit::Result& TextFit::fit(const std::string& text, float linePixels, glm::vec2 box, bool bold,
                                    const Measure& measure) {
    std::string key = text;
    key += '\0';
    key += std::to_string(std::lround(linePixels * 16.0f)) + ' ' + std::to_string(std::lround(box.x)) + ' ' +
           std::to_string(std::lround(box.y)) + (bold ? 'b' : 'r');
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kCacheLimit) cache_.clear();  // a counting score makes a new text every few frames
    return cache_.emplace(std::move(key), layout(text, linePixels, box, measure)).first->second;
}

}  // namespace platform
