#pragma once
#include <glm/vec4.hpp>

#include "platform/data/AssetPath.hpp"

namespace platform {

// Something drawn with a tint colour and a picture that an Animator may change (Image, and the
// world's picture renderer). The Animator finds it on its own object by dynamic cast.
class Tintable {
public:
    virtual ~Tintable() = default;
    // RGBA 0..1.
    virtual glm::vec4 tintColor() const = 0;
    virtual void setTintColor(const glm::vec4& rgba) = 0;
    // The picture as scene data names it; an empty path means none.
    virtual AssetPath shownPicture() const = 0;
    virtual void setShownPicture(const AssetPath& picture) = 0;
};

}  // namespace platform
