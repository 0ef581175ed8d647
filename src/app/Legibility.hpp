#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Window.hpp"
#include "platform/ui/Rect.hpp"

namespace app {

// How well a text reads against what is drawn under it: the relative-luminance contrast ratio of
// the usual web guidelines (1 for equal colours, 21 for black on white).
class Legibility {
public:
    // Relative luminance of an sRGB colour, channels 0..1.
    static double luminance(glm::vec3 srgb);
    // (lighter + 0.05) / (darker + 0.05).
    static double ratio(glm::vec3 a, glm::vec3 b);
    // Mean colour (0..1) of the pixels of `frame` inside `rect` (window pixels), cut to the frame;
    // black when nothing of it is on the frame.
    static glm::vec3 meanUnder(const platform::FramePixels& frame, const platform::Rect& rect);
    // The ratio of a text of colour `text` (its alpha blended over the background) to `background`.
    static double textContrast(glm::vec4 text, glm::vec3 background);
};

}  // namespace app
