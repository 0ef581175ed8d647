/*
 * Measures how far a text stands out from its background. meanUnder() gets a background colour
 * from a drawn frame, and textContrast() blends the text over such a colour and compares the two
 * through ratio().
 */
#include "app/Legibility.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Undoes the sRGB curve, which is a straight line near black.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double Legibility::luminance(glm::vec3 c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Legibility::ratio(glm::vec3 a, glm::vec3 b) {
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance goes on top, so argument order does not matter; 0.05 keeps black from
    // dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::vec3 Legibility::meanUnder(const platform::FramePixels& frame, const platform::Rect& rect) {
    // Partly covered pixels count whole: x from 10.4 to 12.2 takes columns 10, 11 and 12.
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.pos.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.pos.y)));
    const int x1 = std::min(frame.width, static_cast<int>(std::ceil(rect.max().x)));
    const int y1 = std::min(frame.height, static_cast<int>(std::ceil(rect.max().y)));
    if (x1 <= x0 || y1 <= y0) return glm::vec3(0.0f);
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = frame.at(x, y);
            sum[0] += (p >> 16) & 0xff;
            sum[1] += (p >> 8) & 0xff;
            sum[2] += p & 0xff;
        }
    // The 255 brings the byte sums to 0..1.
    const double n = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
}

double Legibility::textContrast(glm::vec4 text, glm::vec3 background) {
    const float a = std::clamp(text.a, 0.0f, 1.0f);
    const glm::vec3 drawn = glm::vec3(text) * a + background * (1.0f - a);
    return ratio(drawn, background);
}

}  // namespace app
