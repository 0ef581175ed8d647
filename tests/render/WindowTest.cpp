// The headless target, window sizes, camera framing on any aspect.
#include "platform/render/WindowPlacement.hpp"
#include "render/RenderFixture.hpp"

using namespace render_test;

namespace {

// The whole text must match: two numbers with one x between them. The last bad case ends in the
// letter o, which a parser that stops at the first non-digit would take as 96.
TEST(WindowSize, ParsesWidthByHeight) {
    EXPECT_EQ(platform::Window::parseSize("540x960"), glm::ivec2(540, 960));
    EXPECT_EQ(platform::Window::parseSize("1600x900"), glm::ivec2(1600, 900));
    for (const char* bad : {"", "540", "x960", "540x", "540x960x2", "abcxdef", "540 x 960", "540x96o"})
        EXPECT_FALSE(platform::Window::parseSize(bad).has_value()) << bad;
}

TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableScreenKeepingItsShape) {
    // The first three sizes and points go into fit(), the last two are expected back. `origin` is
    // the usable area's corner on the desktop, so it may be negative for a screen to the left.
    struct Case {
        const char* what;
        glm::ivec2 wanted, origin, usable, size, position;
    };
    // A size above 90 % of the usable area shrinks in proportion, then is centred, with fractions
    // dropped. For the wide window, 90 % of 1024 is 921.6, giving 921 x 518, and (1024 - 921) / 2
    // = 51.5 puts it at x 51. The panel case adds its origin: 40 + (728 - 655) / 2 = 76.5, so y is
    // 76.
    const Case cases[] = {
        // 90 % of 728 is 655.2: 655 high, and 9:16 of that.
        {"a short laptop screen under a panel", {540, 960}, {0, 40}, {1366, 728}, {368, 655}, {499, 76}},
        {"a tall screen leaves the size alone", {540, 960}, {0, 0}, {1920, 1200}, {540, 960}, {690, 120}},
        {"a second screen to the left", {540, 960}, {-1080, 0}, {1080, 1920}, {540, 960}, {-810, 480}},
        {"a wide window on a narrow screen", {1280, 720}, {0, 0}, {1024, 768}, {921, 518}, {51, 125}},
        {"an unknown screen", {540, 960}, {0, 0}, {0, 0}, {540, 960}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = platform::WindowPlacement::fit(c.wanted, c.origin, c.usable);
        EXPECT_EQ(p.size, c.size);
        EXPECT_EQ(p.position, c.position);
        // An unknown screen has a usable height of 0, and the wanted size is kept as it is, so
        // these bounds can't hold for it.
        if (c.usable.y > 0) {
            EXPECT_LE(p.size.y, 0.9 * c.usable.y);
            EXPECT_GE(p.position.y, c.origin.y);
            EXPECT_LE(p.position.y + p.size.y, c.origin.y + c.usable.y);
        }
    }
}

TEST_F(RenderTest, HeadlessTargetUsesTheSoftwareRenderer) {
    EXPECT_TRUE(window->headless());
    EXPECT_TRUE(window->ready());
    EXPECT_FALSE(window->accelerated());
    EXPECT_EQ(window->rendererName(), "software");
    EXPECT_EQ(window->pixelSize(), glm::ivec2(540, 960));
    EXPECT_EQ(window->pointSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(game.log.contains("Renderer: software (software), drawable 540x960 px, offscreen"));
    window->toggleFullscreen();  // nothing to do headless
    EXPECT_FALSE(window->fullscreen());
}

// The two ways in differ: the constructor must end with a usable target, so it falls back to the
// default size, while resize() refuses and keeps the size it had.
TEST_F(RenderTest, OddSizesAreRefusedWithALogLine) {
    platform::Window odd(platform::WindowConfig{0, -5, true}, game.log);
    EXPECT_TRUE(game.log.contains("Window size 0x-5 is unusable; using 540x960"));
    EXPECT_EQ(odd.pixelSize(), glm::ivec2(540, 960));

    EXPECT_FALSE(window->resize(10, 960));
    EXPECT_FALSE(window->resize(540, 100000));
    EXPECT_EQ(window->pixelSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(game.log.contains("Window size 10x960 refused (sides must be 16..16384)"));
}

TEST_F(RenderTest, ResizedTargetDrawsWithFreshTextures) {
    camera();
    sprite("red.svg");
    // Draws once at 96 pixels per unit, so that the resize has textures of the old size to
    // replace.
    frame();
    ASSERT_TRUE(window->resize(1600, 900));
    const auto f = frame();
    ASSERT_EQ(f.width, 1600);
    // 900 / 10 = 90 pixels per unit.
    EXPECT_TRUE(near(f.at(800, 450), 0xff0000));
    // The square reaches 45 pixels from the centre, so 47 is just past its edge.
    EXPECT_TRUE(near(f.at(800 + 47, 450), background));
}

struct Framing {
    const char* name;
    int width, height;
};

class FramingTest : public RenderTest, public ::testing::WithParamInterface<Framing> {};

TEST_P(FramingTest, OriginCentredAndMinimumWidthInView) {
    const auto [name, w, h] = GetParam();
    // Opens a target of this case's size in place of the fixture's usual 540 x 960.
    open(w, h);
    constexpr float minWidth = 8.0f;
    auto& cam = camera(5.0f, minWidth);
    const glm::vec2 pixels(static_cast<float>(w), static_cast<float>(h));
    EXPECT_NEAR(cam.worldToPixel({0, 0, 0}, pixels).x, pixels.x / 2, 1e-3);
    EXPECT_NEAR(cam.worldToPixel({0, 0, 0}, pixels).y, pixels.y / 2, 1e-3);
    // In the two narrow windows these points fall right on the side edges, at 0 and the full
    // width, hence the small allowance for rounding.
    for (float x : {-minWidth / 2, minWidth / 2}) {
        const glm::vec2 p = cam.worldToPixel({x, 0, 0}, pixels);
        EXPECT_GE(p.x, -0.01f);
        EXPECT_LE(p.x, pixels.x + 0.01f);
    }
    // The planet's height (2 x orthographicSize) is never cut off either.
    const glm::vec2 top = cam.worldToPixel({0, 5, 0}, pixels);
    EXPECT_GE(top.y, -0.01f);
    // pixelToWorld must undo worldToPixel, including the flip between world y going up and pixel y
    // going down.
    const glm::vec3 back = cam.pixelToWorld(cam.worldToPixel({1.5f, -2.0f, 0}, pixels), pixels);
    EXPECT_NEAR(back.x, 1.5f, 1e-4);
    EXPECT_NEAR(back.y, -2.0f, 1e-4);

    // Drawn: sprites just inside both side edges of the minimum width show up at the window's edges.
    sprite("red.svg", {-minWidth / 2 + 0.5f, 0, 0});
    sprite("blue.svg", {minWidth / 2 - 0.5f, 0, 0});
    const auto f = frame();
    // The sprites are one unit wide and centred at -3.5 and 3.5, so their outer sides touch the
    // minimum width. At 540 x 960 there are 540 / 8 = 67.5 pixels per unit, which puts the left
    // centre at 270 - 236.25 = 33.75.
    const glm::vec2 l = cam.worldToPixel({-minWidth / 2 + 0.5f, 0, 0}, pixels);
    const glm::vec2 r = cam.worldToPixel({minWidth / 2 - 0.5f, 0, 0}, pixels);
    EXPECT_TRUE(near(f.at(static_cast<int>(l.x), static_cast<int>(l.y)), 0xff0000));
    EXPECT_TRUE(near(f.at(static_cast<int>(r.x), static_cast<int>(r.y)), 0x0000ff));
}

// At 10 units of height the first window would show 5.6 units across and the third 3.3, so both
// must widen to 8; the other two show 17.8 and 10 and keep their height.
INSTANTIATE_TEST_SUITE_P(Sizes, FramingTest,
                         ::testing::Values(Framing{"portrait540x960", 540, 960},
                                           Framing{"landscape1600x900", 1600, 900},
                                           Framing{"tall400x1200", 400, 1200}, Framing{"square64", 64, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, NarrowWindowWidensTheViewWideOneKeepsTheHeight) {
    auto& cam = camera(5.0f, 8.0f);
    // 540 x 960 shows 5.625 x 10 units at height 5: too narrow, so it widens to 8 x 14.2.
    auto v = cam.view({540, 960});
    EXPECT_NEAR(v.halfExtent.x, 4.0f, 1e-4);
    EXPECT_NEAR(v.halfExtent.y, 4.0f * 960 / 540, 1e-4);
    v = cam.view({1600, 900});
    EXPECT_NEAR(v.halfExtent.y, 5.0f, 1e-4);
    EXPECT_NEAR(v.pixelsPerUnit, 90.0f, 1e-4);
    // A minimum of 0 turns the widening off, so the narrow window goes back to a half height of 5.
    cam.minVisibleWidth = 0;
    EXPECT_NEAR(cam.view({540, 960}).halfExtent.y, 5.0f, 1e-4);
    // Unusable sizes give an empty view instead of dividing by zero.
    EXPECT_EQ(cam.view({0, 960}).pixelsPerUnit, 0.0f);
    // The pixel size is good this time, so the empty view comes from the camera's own size.
    cam.orthographicSize = -1;
    EXPECT_EQ(cam.view({540, 960}).pixelsPerUnit, 0.0f);
}

// The camera still counts for clearing: the frame shows its background colour, not the black of a
// scene with no camera. Two frames are drawn because a single one couldn't show that the message
// isn't repeated.
TEST_F(RenderTest, UnusableCameraLogsOnceAndSkipsTheWorld) {
    camera(0.0f);
    sprite("red.svg");
    frame();
    const auto f = frame();
    EXPECT_TRUE(near(f.at(270, 480), background));
    EXPECT_EQ(game.log.count("Camera orthographicSize must be above 0; the world is not drawn"), 1);
}

}  // namespace
