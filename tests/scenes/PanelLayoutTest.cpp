// Every screen and panel of every scene, in both languages and at three window shapes: nothing a
// player sees lies on anything else it does not belong to, and the texts are big and clear enough.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiDump.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ObjectSwitch.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/Cooldown.hpp"
#include "run/PlayerMovement.hpp"
#include "state/Keys.hpp"
#include "state/UIManager.hpp"
#include "support/TestGame.hpp"

namespace {

// One window of the game with drawing, so the dump can read sizes and colours off the frame.
struct DrawnGame : testing_support::TestGame {
    platform::UiSystem ui;
    // The window is declared before the draw system that is built on it, so it is also destroyed
    // after it.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::DrawSystem> draw;
    DrawnGame(glm::ivec2 size, const std::string& language) {
        log.setEcho(false);
        platform::WindowConfig wc;
        wc.width = size.x;
        wc.height = size.y;
        wc.headless = true;
        window = std::make_unique<platform::Window>(wc, log);
        draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
        // Layout uses the window's real pixel size, not the requested one, so that rectangles
        // agree with the frame that is read back.
        ui.setWindowSize(glm::vec2(window->pixelSize()));
        engine->addSystem(&ui);
        // Both keys are stored before any scene is loaded, so the scene starts as a returning
        // player's, in the wanted language.
        store->setInt(keys::InfoID, 1);
        store->setString(keys::Language, language);
    }
    nlohmann::json dump() {
        // Recording has to be on before the render, because the dump needs the items of that very
        // frame. The pixels are read after it, so text contrast can be measured against what was
        // really drawn.
        draw->recordDrawn(true, true);
        draw->render(scene());
        const platform::DrawnItems drawn = draw->drawn();
        const platform::FramePixels behind = window->readPixels();
        draw->recordDrawn(false);
        return nlohmann::json::parse(app::dumpUi(scene(), ui, &drawn, &behind));
    }
};

// An object counts as within itself, and a null inner object is within nothing.
bool within(const platform::SceneObject* inner, const platform::SceneObject* outer) {
    for (; inner; inner = inner->parent())
        if (inner == outer) return true;
    return false;
}

struct Entry {
    std::string name, kind, text;
    // Left, top, width and height, in the dump's reference units; they need converting before they
    // are compared with canvas positions.
    std::vector<double> rect;
    const platform::SceneObject* object = nullptr;  // none for world things
    // Both stay 0 if the dump gives no contrast, so such a text fails the readability check
    // instead of slipping through.
    double fontPx = 0.0, contrast = 0.0;            // texts
};

// What the player sees of a dump: texts with words, pictures, buttons and world things, less
// what a panel drawn over them hides.
std::vector<Entry> seen(const nlohmann::json& ui, DrawnGame& game) {
    // Dump entries are matched to scene objects by name and by turn: the second entry called
    // "Title" takes the second object of that name in drawing order. This filter must pick the
    // same objects as the dump does, or later namesakes get the wrong object.
    std::map<std::string, std::vector<const platform::SceneObject*>> byName;
    // The dump lists, in drawing order, the objects with a rectangle and a control.
    for (const platform::SceneObject* o : platform::UiSystem::drawOrder(game.scene()))
        if (o->get<platform::RectTransform>() &&
            (o->get<platform::Button>() || o->get<platform::Slider>() || o->get<platform::ScrollBar>() ||
             o->get<platform::ScrollView>() || o->get<platform::Text>() || o->get<platform::Image>()))
            byName[o->name].push_back(o);
    std::map<std::string, size_t> nth;
    std::vector<Entry> out;
    for (const auto& c : ui["controls"]) {
        Entry e{c["name"], c["kind"], c["text"].is_string() ? c["text"].get<std::string>() : "",
                c["rect"].get<std::vector<double>>()};
        // World things are handled before the counting below, so they never use up the turn of a
        // control with the same name.
        if (e.kind == "World") {
            // Under an opaque card a world thing is drawn but not seen.
            const glm::vec2 centre = game.ui.metrics().fromReference(
                glm::vec2(e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2));
            const platform::SceneObject* top = platform::UiSystem::hitTarget(game.scene(), centre);
            const auto* card = top ? top->get<platform::Image>() : nullptr;
            // Only an image with an alpha of at least 0.9 hides a world thing; under a fainter one
            // it still counts as seen.
            if (!card || card->color.a < 0.9f) out.push_back(e);
            continue;
        }
        const auto& objects = byName[e.name];
        const platform::SceneObject* o = nth[e.name] < objects.size() ? objects[nth[e.name]] : nullptr;
        // The turn is counted before any of the skips below, so an entry that is left out does not
        // shift its later namesakes.
        ++nth[e.name];
        if (!o) continue;
        e.object = o;
        if (c.contains("contrast")) {
            e.fontPx = c["fontPx"];
            e.contrast = c["contrast"];
        }
        if (e.kind == "Text" && e.text.find_first_not_of(" \n") == std::string::npos) continue;
        if (e.kind == "Image") {
            const auto* img = o->get<platform::Image>();
            // An image without a picture is not an item of its own, so a plain backing does not
            // clash with what lies on it.
            if (!img || img->picture.empty() || !img->enabled) continue;
        }
        if (e.kind != "Text" && e.kind != "Image" && e.kind != "Button") continue;
        const platform::Rect r = o->get<platform::RectTransform>()->drawnRect();
        const glm::vec2 centre = r.pos + r.size * 0.5f;
        const glm::vec2 canvas = game.ui.metrics().size;
        // The centre decides: an item partly over the edge is still checked.
        if (centre.x < 0 || centre.y < 0 || centre.x > canvas.x || centre.y > canvas.y)
            continue;          // off screen
        bool clipped = false;  // on a page of a carousel that is not the one in view
        // Every ancestor is tried, since scroll views can be nested, and one that does not show
        // the centre is enough to drop the item.
        for (const platform::SceneObject* a = o->parent(); a; a = a->parent())
            if (a->get<platform::ScrollView>() && a->get<platform::RectTransform>() &&
                !a->get<platform::RectTransform>()->drawnRect().contains(centre))
                clipped = true;
        if (clipped) continue;
        const platform::SceneObject* top = platform::UiSystem::hitTarget(game.scene(), centre);
        // A hit on the item's own parent or child does not hide it: a button's label stays in
        // although the hit may land on the button. A hit on an unrelated object means that
        // something covers the item.
        if (top && !within(top, o) && !within(o, top)) continue;  // under a panel
        out.push_back(e);
    }
    return out;
}

// Compares every pair of seen items once, then checks the texts if readable is set. Failures do
// not stop it, so one run reports all the clashes of a screen.
void expectClear(const nlohmann::json& ui, DrawnGame& game, const std::string& where, bool readable) {
    const std::vector<Entry> items = seen(ui, game);
    auto related = [](const Entry& a, const Entry& b) {
        // Items in one line of descent may overlap, as a label does with its button. World things
        // have no object and are therefore never related to a control.
        return a.object && b.object && (within(a.object, b.object) || within(b.object, a.object));
    };
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Entry &a = items[i], &b = items[j];
            if (a.kind == "World" && b.kind == "World") continue;
            if (related(a, b)) continue;
            // The width shared by both rectangles, negative when they lie apart. Spans 0 to 100
            // and 97 to 200 share 3.
            const double w =
                std::min(a.rect[0] + a.rect[2], b.rect[0] + b.rect[2]) - std::max(a.rect[0], b.rect[0]);
            const double h =
                std::min(a.rect[1] + a.rect[3], b.rect[1] + b.rect[3]) - std::max(a.rect[1], b.rect[1]);
            // Both sides must share more than 2 units, so edges that merely touch or round into
            // each other pass.
            EXPECT_FALSE(w > 2.0 && h > 2.0) << where << ": " << a.name << " \"" << a.text << "\" and "
                                             << b.name << " \"" << b.text << "\" overlap";
        }
    if (!readable) return;
    for (const Entry& e : items) {
        if (e.kind != "Text") continue;
        EXPECT_GE(e.fontPx, 12.0) << where << ": " << e.name << " \"" << e.text << "\"";
        // Large text may have less contrast: at 24 pixels 3.0 is enough, at 23 it takes 4.5.
        EXPECT_GE(e.contrast, e.fontPx >= 24.0 ? 3.0 : 4.5)
            << where << ": " << e.name << " \"" << e.text << "\"";
    }
}

}  // namespace

// Takes each scene through the screens a player can reach: as opened, with each closed panel
// shown, then the revive offer, game over and stage complete. A scene that fails to load ends the
// whole function, leaving later combinations unchecked.
static void checkScenes(const std::vector<int>& scenes) {
    const std::pair<const char*, glm::ivec2> sizes[] = {
        {"540x960", {540, 960}}, {"1280x720", {1280, 720}}, {"300x700", {300, 700}}};
    for (const char* language : {"En", "Ru"})
        for (const auto& [sizeName, size] : sizes)
            for (const int index : scenes) {
                const std::string where = "scene " + std::to_string(index) + " " + language + " " + sizeName;
                DrawnGame game(size, language);
                ASSERT_TRUE(game.loadScene(index)) << game.lastError();
                game.step(130);  // past a run's countdown
                const bool readable = std::string(sizeName) == "540x960";
                expectClear(game.dump(), game, where, readable);
                for (platform::ObjectSwitch* panel : game.scene().findAllCached<platform::ObjectSwitch>()) {
                    platform::SceneObject& o = panel->object();
                    // A panel that is already open was part of the dump above.
                    if (o.activeSelf()) continue;
                    o.setActive(true);
                    game.step(2);
                    expectClear(game.dump(), game, where + " " + o.name, readable);
                    // Each panel is closed again before the next one opens, so that it neither
                    // covers the next nor overlaps it.
                    o.setActive(false);
                    game.step(1);
                }
                PlayerMovement* pm = nullptr;
                for (PlayerMovement* p : game.scene().findAllCached<PlayerMovement>()) pm = p;
                // Scenes without a character have no run to end, so they are finished here.
                if (!pm) continue;
                pm->health = 0.0f;
                game.step(3);
                expectClear(game.dump(), game, where + " revive offer", readable);
                // Declining the offer leads from the revive screen to game over, so the order of
                // these two checks is fixed.
                for (Cooldown* c : game.scene().findAllCached<Cooldown>()) c->Decline();
                game.step(2);
                expectClear(game.dump(), game, where + " game over", readable);
                if (index < 3) continue;
                // Stage complete needs a fresh game, because the run in the first one has already
                // ended.
                DrawnGame done(size, language);
                ASSERT_TRUE(done.loadScene(index)) << done.lastError();
                done.step(130);
                for (UIManager* m : done.scene().findAllCached<UIManager>()) m->setActive();
                done.step(2);
                expectClear(done.dump(), done, where + " stage complete", readable);
            }
}

TEST(PanelLayoutTest, NoPanelOfARunSceneHasThingsOnEachOtherAndItsTextsRead) {
    checkScenes({2, 3, 4, 5, 6, 7});
}

TEST(PanelLayoutTest, NoPanelOfAMenuSceneHasThingsOnEachOtherAndItsTextsRead) {
    checkScenes({0, 1});
}
