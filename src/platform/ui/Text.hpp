#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// Horizontal placement of text in its rectangle; lines are centred vertically.
enum class TextAlignment { Left, Center, Right };

// "left" | "center" | "right".
template <>
struct FieldCodec<TextAlignment> {
    static void load(TextAlignment& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        v = static_cast<TextAlignment>(detail::oneOf(j, {"left", "center", "right"}, ctx, path));
    }
};

// A text control, drawn in the RectTransform of its object.
class Text final : public Component {
public:
    std::string text;        // UTF-8; '\n' breaks lines
    float fontSize = 48.0f;  // line height in canvas units
    glm::vec4 color{1.0f};   // RGBA 0..1
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

    static void fields(Fields<Text>& f) {
        f("text", &Text::text);
        f("fontSize", &Text::fontSize, aboveZero);
        f("color", &Text::color);
        f("alignment", &Text::alignment);
        f("bold", &Text::bold);
    }
};

}  // namespace platform
