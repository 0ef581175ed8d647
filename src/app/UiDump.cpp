/*
 * Turns a scene into one JSON text. dumpUi writes the scene's header fields, then the world
 * entries when a rendering is given, then the controls, which take two passes over the draw order:
 * one finds what is listed, the next writes it and can look up parents in the complete set.
 * Rectangles are given in canvas points, though sprites start in window pixels and controls do
 * not, so the two take different conversions. Numbers in the entries are rounded to tenths.
 */
#include "app/UiDump.hpp"

#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "app/Legibility.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "run/Final.hpp"

namespace app {

namespace {

// The kind a control is listed as (the most interactive of its components), and its own flag.
bool describe(const platform::SceneObject& o, std::string& kind, bool& interactable) {
    // The order of these tests decides the kind: an object with both a Button and an Image is
    // listed as a Button.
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
        // No flag of the view is read, so it counts as interactable throughout.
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

// Widened before rounding, because a float tenth would print its error: 0.1f as a double is
// 0.10000000149.
double tidy(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

double tidy(double v) {
    return std::round(v * 10.0) / 10.0;
}

// The world things a panel must keep clear of: the character, the finish flag, the death burst.
const platform::SceneObject* worldEntryOf(const platform::SceneObject* o) {
    // Starts at the object itself, so a sprite on a child counts towards the nearest matching
    // ancestor; null gives null.
    for (; o; o = o->parent())
        if (o->tag == "Player" || o->get<Final>() || o->name == "DeathBurst") return o;
    return nullptr;
}

// Window pixels -> reference canvas points.
platform::Rect toReference(const platform::UiSystem& ui, const platform::Rect& px) {
    const platform::CanvasMetrics& m = ui.metrics();
    // A size has no origin to shift, so it skips the toReference step that the position needs.
    return {m.toReference(m.fromWindow(px.pos)), m.fromWindow(px.size)};
}

nlohmann::ordered_json rectJson(const platform::Rect& r) {
    return {tidy(r.pos.x), tidy(r.pos.y), tidy(r.size.x), tidy(r.size.y)};
}

// Joins the sprites of each owner into one bounding rectangle, in window pixels until it is
// written.
void addWorldEntries(nlohmann::ordered_json& controls, const platform::UiSystem& ui,
                     const platform::DrawnItems& drawn) {
    // Keeps the owners in the order first drawn, which the unordered map would lose.
    std::vector<const platform::SceneObject*> order;
    std::unordered_map<const platform::SceneObject*, platform::Rect> bounds;
    for (const auto& s : drawn.sprites) {
        const platform::SceneObject* owner = worldEntryOf(s.object);
        // A sprite without area shows nothing, yet its position would still stretch the bounds.
        if (!owner || s.rect.size.x <= 0.0f || s.rect.size.y <= 0.0f) continue;
        auto [it, fresh] = bounds.try_emplace(owner, s.rect);
        if (fresh) {
            order.push_back(owner);
            continue;
        }
        // Corners are joined, not sizes: (10, 10) sized 20 x 20 with (25, 5) sized 10 x 10 gives
        // (10, 5) sized 25 x 25.
        const glm::vec2 lo = glm::min(it->second.pos, s.rect.pos);
        const glm::vec2 hi = glm::max(it->second.max(), s.rect.max());
        it->second = {lo, hi - lo};
    }
    for (const platform::SceneObject* o : order) {
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        c["name"] = o->name;
        c["kind"] = "World";
        c["text"] = nullptr;
        c["parent"] = nullptr;
        c["rect"] = rectJson(toReference(ui, bounds[o]));
        c["interactable"] = false;
        c["pressable"] = false;
        controls.push_back(std::move(c));
    }
}

}  // namespace

// `behind` has an effect only together with `drawn`, since contrast is written just for texts
// found in the rendering.
std::string dumpUi(const platform::Scene& scene, const platform::UiSystem& ui,
                   const platform::DrawnItems* drawn, const platform::FramePixels* behind) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["scene"] = scene.index();
    out["name"] = scene.name();
    out["timeScale"] = static_cast<double>(scene.engine().time().scale);
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    if (drawn) addWorldEntries(controls, ui, *drawn);
    // Points into `drawn`, which must stay unchanged during the call; if an object has several
    // texts, the last one wins.
    std::unordered_map<const platform::SceneObject*, const platform::DrawnItems::Text*> texts;
    if (drawn)
        for (const auto& t : drawn->texts) texts[t.object] = &t;

    std::vector<const platform::SceneObject*> listed;
    std::unordered_set<const platform::SceneObject*> isListed;
    for (const platform::SceneObject* o : platform::UiSystem::drawOrder(scene)) {
        std::string kind;
        bool interactable = false;
        // The second pass uses the RectTransform without a null check and ignores describe's
        // result, so both must hold here.
        if (!o->get<platform::RectTransform>() || !describe(*o, kind, interactable)) continue;
        listed.push_back(o);
        isListed.insert(o);
    }
    for (const platform::SceneObject* o : listed) {
        const auto* rt = o->get<platform::RectTransform>();
        std::string kind;
        bool interactable = false;
        describe(*o, kind, interactable);
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        c["name"] = o->name;
        c["kind"] = kind;
        if (const auto* t = o->get<platform::Text>())
            c["text"] = t->text;
        else
            c["text"] = nullptr;
        // Skips ancestors that are not listed, such as plain grouping objects.
        const platform::SceneObject* up = o->parent();
        while (up && !isListed.count(up)) up = up->parent();
        c["parent"] = up ? nlohmann::ordered_json(up->name) : nlohmann::ordered_json(nullptr);
        const platform::Rect r = rt->drawnRect();
        // The drawn rectangle is not in window pixels, so fromWindow is left out and the size goes
        // in unchanged.
        const glm::vec2 at = ui.metrics().toReference(r.pos);
        c["rect"] = {tidy(at.x), tidy(at.y), tidy(r.size.x), tidy(r.size.y)};
        c["interactable"] = interactable;
        c["pressable"] = ui.takesTap(scene, *o);
        if (const auto it = texts.find(o); it != texts.end()) {
            const platform::DrawnItems::Text& t = *it->second;
            c["fontPx"] = tidy(t.linePixels);
            // Rounding applies here too: a ratio of 4.46 is written as 4.5.
            if (behind)
                c["contrast"] =
                    tidy(Legibility::textContrast(t.color, Legibility::meanUnder(*behind, t.rect)));
        }
        controls.push_back(std::move(c));
    }
    out["controls"] = std::move(controls);
    // Texts come from scene data and play; never fail the dump on odd bytes.
    return out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
