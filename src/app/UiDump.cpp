/*
 * Builds one JSON text by walking the scene's objects in drawing order and adding an entry for
 * each that has a RectTransform and a component describe() knows. describe() picks the kind,
 * tidy() shortens the coordinates, and the UiSystem supplies the canvas conversion and the tap
 * test. The ordered JSON type keeps fields in the order they are written here.
 */
#include "app/UiDump.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace app {

namespace {

// The kind a control is listed as (the most interactive of its components), and its own flag.
bool describe(const platform::SceneObject& o, std::string& kind, bool& interactable) {
    // The first match wins, so the order of the tests is the ranking: an object with both a Button
    // and an Image is listed as a Button. An object with none of these is left out of the dump.
    if (const auto* b = o.get<platform::Button>()) {
        kind = "Button";
        interactable = b->interactable;
    } else if (const auto* s = o.get<platform::Slider>()) {
        kind = "Slider";
        interactable = s->interactable;
    } else if (const auto* bar = o.get<platform::ScrollBar>()) {
        kind = "ScrollBar";
        interactable = bar->interactable;
    } else if (o.get<platform::ScrollView>()) {
        kind = "ScrollView";
        interactable = true;
    } else if (o.get<platform::Text>()) {
        kind = "Text";
        interactable = false;
    } else if (o.get<platform::Image>()) {
        kind = "Image";
        interactable = false;
    } else {
        return false;
    }
    return true;
}

// Rounds to one decimal in double: 12.34 becomes 123.4, then 123, then 12.3. A float merely
// widened to double would print with a long tail of digits.
double tidy(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

}  // namespace

std::string dumpUi(const platform::Scene& scene, const platform::UiSystem& ui) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["scene"] = scene.index();
    out["name"] = scene.name();
    out["timeScale"] = static_cast<double>(scene.engine().time().scale);
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    for (const platform::SceneObject* o : platform::UiSystem::drawOrder(scene)) {
        const auto* rt = o->get<platform::RectTransform>();
        std::string kind;
        bool interactable = false;
        if (!rt || !describe(*o, kind, interactable)) continue;
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        c["name"] = o->name;
        c["kind"] = kind;
        // Asked apart from the kind, so a Button with a Text of its own still reports it.
        if (const auto* t = o->get<platform::Text>())
            c["text"] = t->text;
        else
            c["text"] = nullptr;
        const platform::Rect r = rt->drawnRect();
        const glm::vec2 at = ui.metrics().toReference(r.pos);
        c["rect"] = {tidy(at.x), tidy(at.y), tidy(r.size.x), tidy(r.size.y)};
        c["interactable"] = interactable;
        c["pressable"] = ui.takesTap(scene, *o);
        controls.push_back(std::move(c));
    }
    out["controls"] = std::move(controls);
    // Texts come from scene data and play; never fail the dump on odd bytes.
    return out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
