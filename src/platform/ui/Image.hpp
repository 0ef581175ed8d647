#pragma once
#include <glm/vec4.hpp>

#include "platform/anim/Tintable.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// How an Image is cut by fillAmount. Horizontal fills from the left, vertical from the bottom,
// radial sweeps from 12 o'clock (clockwise when fillClockwise).
enum class FillMethod { None, Horizontal, Vertical, Radial };

// "none" | "horizontal" | "vertical" | "radial".
template <>
struct FieldCodec<FillMethod> {
    static void load(FillMethod& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        v = static_cast<FillMethod>(
            detail::oneOf(j, {"none", "horizontal", "vertical", "radial"}, ctx, path));
    }
};

// A picture (or a plain colour rectangle) filling the RectTransform of its object.
class Image final : public Component, public Tintable {
public:
    AssetPath picture;        // empty: a plain rectangle of `color`
    glm::vec4 color{1.0f};    // tint, RGBA 0..1
    float fillAmount = 1.0f;  // 0..1 share shown by fillMethod; values outside are drawn clamped
    FillMethod fillMethod = FillMethod::None;
    bool fillClockwise = true;  // radial only
    bool enabled = true;        // false: not drawn and takes no press
    bool raycastTarget = true;  // takes presses (and blocks controls under it)

    // Set by a Button on the same object (not scene-set): its state's tint and picture.
    glm::vec4 stateTint{1.0f};
    AssetPath statePicture;  // empty: no override

    // What to draw: colour x button tint, and the button's picture when it sets one.
    glm::vec4 drawnColor() const { return color * stateTint; }
    const AssetPath& drawnPicture() const { return statePicture.empty() ? picture : statePicture; }
    // fillAmount clamped to 0..1 (a broken value draws nothing rather than garbage).
    float drawnFill() const { return fillAmount >= 0.0f ? (fillAmount <= 1.0f ? fillAmount : 1.0f) : 0.0f; }

    void setEnabled(bool on) { enabled = on; }
    void setFillAmount(float amount) { fillAmount = amount; }

    glm::vec4 tintColor() const override { return color; }
    void setTintColor(const glm::vec4& rgba) override { color = rgba; }
    AssetPath shownPicture() const override { return picture; }
    void setShownPicture(const AssetPath& p) override { picture = p; }

    static void fields(Fields<Image>& f) {
        f("picture", &Image::picture);
        f("color", &Image::color);
        f("fillAmount", &Image::fillAmount);
        f("fillMethod", &Image::fillMethod);
        f("fillClockwise", &Image::fillClockwise);
        f("enabled", &Image::enabled);
        f("raycastTarget", &Image::raycastTarget);
        f.op("SetEnabled", &Image::setEnabled);
        f.op("SetFillAmount", &Image::setFillAmount);
    }
};

}  // namespace platform
