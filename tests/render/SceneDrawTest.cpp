// Drawing as step 7 of real engine frames, from scene data: the component fields load by name, and
// the controls that the interface system moves (slider fill, pressed button) show it.
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"
#include "render/RenderFixture.hpp"

using namespace render_test;

namespace {

// Presses the primary pointer at a reference canvas point while `held` is set.
struct PointerScript final : platform::EventSource {
    bool held = false;
    // The reference canvas centre; at half scale it lands on window pixel (270, 480), inside the
    // Play button.
    glm::vec2 at{540.0f, 960.0f};
    // Compares the wish with the input's own state, so a press or release is sent once when `held`
    // flips, however many frames it then stays that way.
    void poll(platform::Engine&, platform::Input& input) override {
        if (held && !input.pointerHeld()) input.pointerPress(at);
        if (!held && input.pointerHeld()) input.pointerRelease(at);
    }
};

class SceneDrawTest : public ::testing::Test {
protected:
    SceneDrawTest() {
        // The content must be on disk before the game is created from its folder.
        content.write("scenes/scenes.json", R"({ "scenes": [], "layers": [ "Default" ] })");
        content.write("assets/art/halves.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
            <rect width="32" height="64" fill="#ff0000"/><rect x="32" width="32" height="64" fill="#00ff00"/></svg>)");
        game = std::make_unique<testing_support::TestGame>(content.path());
        window = std::make_unique<platform::Window>(platform::WindowConfig{540, 960, true}, game->log);
        draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
        ui.setWindowSize({540.0f, 960.0f});
        game->engine->addSystem(&ui);
        game->engine->addSystem(draw.get());
        game->engine->setEventSource(&pointer);
    }
    // `pointer` is destroyed before `game`, so the engine must let go of it first.
    ~SceneDrawTest() override { game->engine->setEventSource(nullptr); }

    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestGame> game;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::DrawSystem> draw;
    platform::UiSystem ui;
    PointerScript pointer;
};

TEST_F(SceneDrawTest, SceneDataDrawsThroughEngineFrames) {
    // The view is 540 / 96 = 5.6 units wide, more than minVisibleWidth asks for, so the scale
    // stays at 96 pixels per unit. The canvas draws at half scale: Volume's 400 x 100 becomes 200
    // x 50 pixels, and its offset of 400 puts it 200 pixels below the middle, at y 680.
    ASSERT_TRUE(game->loadJson(R"({ "objects": [
      { "name": "Camera", "position": [0, 0, -10], "components": [
        { "type": "Camera", "orthographicSize": 5, "background": [0, 0, 0.5, 1], "minVisibleWidth": 4 } ] },
      { "name": "Ship", "position": [0, 3, 0], "components": [
        { "type": "SpriteRenderer", "picture": "art/halves.svg", "color": [1, 1, 1, 1], "sortingOrder": 2,
          "size": [2, 1], "flipX": true } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 1 } ], "children": [
        { "name": "Volume", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [400, 100] },
            { "type": "Slider", "value": 0.25, "fill": "#fill" } ],
          "children": [ { "id": "fill", "name": "Fill", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image", "color": [0, 1, 0, 1] } ] } ] },
        { "name": "Play", "components": [
            { "type": "RectTransform", "sizeDelta": [400, 200] },
            { "type": "Image", "color": [1, 1, 1, 1] },
            { "type": "Button", "pressedColor": [1, 0, 0, 1] } ] } ] } ] })"))
        << game->lastError();
    game->step();
    auto f = window->readPixels();
    // Half blue is 127.5 of 255, which near() accepts against 0x80.
    EXPECT_TRUE(near(f.at(5, 5), 0x000080));
    // The flipped ship: green on the left now. 2 x 1 units at (0, 3): pixels 174..366 x 144..240.
    EXPECT_TRUE(near(f.at(200, 192), 0x00ff00));
    EXPECT_TRUE(near(f.at(340, 192), 0xff0000));
    // The slider's fill spans a quarter of its 200 pixel track: 170..220 at y 655..705.
    EXPECT_TRUE(near(f.at(195, 680), 0x00ff00));
    // Past the fill the track has no image of its own, so the camera's background shows.
    EXPECT_TRUE(near(f.at(240, 680), 0x000080));
    // The centre of Play, 200 x 100 pixels on screen, in its unpressed white.
    EXPECT_TRUE(near(f.at(270, 480), 0xffffff));

    // One step is enough to poll the press, restyle the button and draw it: the white image takes
    // pressedColor. Releasing undoes it in one step too.
    pointer.held = true;
    game->step();
    EXPECT_TRUE(near(window->readPixels().at(270, 480), 0xff0000)) << "the pressed look";
    pointer.held = false;
    game->step();
    EXPECT_TRUE(near(window->readPixels().at(270, 480), 0xffffff));
}

}  // namespace
