#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/Tintable.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// A picture in the world: a quad of `size` world units centred on its object, turned, scaled and
// projected with the object's whole world transform.
class SpriteRenderer final : public Component, public Tintable {
public:
    AssetPath picture;      // .svg or .png under assets/; empty draws nothing
    glm::vec4 color{1.0f};  // tint, RGBA 0..1
    int sortingOrder = 0;   // higher draws over lower; ties keep hierarchy order
    glm::vec2 size{1.0f};   // world units before the object's scale
    bool flipX = false;     // mirror the picture left to right

    glm::vec4 tintColor() const override { return color; }
    void setTintColor(const glm::vec4& rgba) override { color = rgba; }
    AssetPath shownPicture() const override { return picture; }
    void setShownPicture(const AssetPath& p) override { picture = p; }

    static void fields(Fields<SpriteRenderer>& f) {
        f("picture", &SpriteRenderer::picture);
        f("color", &SpriteRenderer::color);
        f("sortingOrder", &SpriteRenderer::sortingOrder);
        f("size", &SpriteRenderer::size, notNegative);
        f("flipX", &SpriteRenderer::flipX);
    }
};

}  // namespace platform
