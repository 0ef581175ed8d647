// The world pass: where a sprite lands, how its whole transform projects, what sorting and tint do.
#include <glm/gtc/quaternion.hpp>

#include "render/RenderFixture.hpp"

using namespace render_test;

namespace {

TEST_F(RenderTest, SpriteCoversItsWorldSquareAtTheCentre) {
    camera();
    sprite("red.svg");
    const auto f = frame();
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);
    // One world unit is 96 pixels: the square spans 222..318 x 432..528.
    EXPECT_TRUE(near(f.at(270, 480), 0xff0000));
    EXPECT_TRUE(near(f.at(225, 435), 0xff0000));
    EXPECT_TRUE(near(f.at(315, 525), 0xff0000));
    EXPECT_TRUE(near(f.at(218, 480), background));
    EXPECT_TRUE(near(f.at(270, 532), background));
    EXPECT_EQ(draw->stats().sprites, 1);
}

TEST_F(RenderTest, WorldPositionAndSizeMoveTheQuad) {
    camera();
    auto& s = sprite("red.svg", {1.0f, 2.0f, 7.0f});  // z plays no part in an orthographic view
    s.size = {2.0f, 0.5f};
    const auto f = frame();
    // Centre (1, 2) -> pixel (366, 288); 192 x 48 pixels.
    EXPECT_TRUE(near(f.at(366, 288), 0xff0000));
    EXPECT_TRUE(near(f.at(274, 268), 0xff0000));
    EXPECT_TRUE(near(f.at(366, 260), background));
    EXPECT_TRUE(near(f.at(266, 288), background));
}

TEST_F(RenderTest, TurnsAboutYSqueezeAndFlipXMirrors) {
    camera();
    auto& s = sprite("halves.svg");
    auto& o = s.object();

    auto f = frame();
    EXPECT_TRUE(near(f.at(240, 480), 0xff0000)) << "left half is red";
    EXPECT_TRUE(near(f.at(300, 480), 0x00ff00));

    s.flipX = true;
    f = frame();
    EXPECT_TRUE(near(f.at(240, 480), 0x00ff00));
    EXPECT_TRUE(near(f.at(300, 480), 0xff0000));
    s.flipX = false;

    // 60 degrees about y: cos 60 = 0.5, so the 96 pixel wide square is 48 wide.
    o.setRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
    f = frame();
    EXPECT_FALSE(near(f.at(260, 480), background));
    EXPECT_FALSE(near(f.at(280, 480), background));
    EXPECT_TRUE(near(f.at(240, 480), background));
    EXPECT_TRUE(near(f.at(300, 480), background));

    o.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    f = frame();
    for (int x = 200; x < 340; x += 4) EXPECT_TRUE(near(f.at(x, 480), background)) << "x " << x;

    // 180 about y shows the back: the halves swap sides like flipX.
    o.setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    f = frame();
    EXPECT_TRUE(near(f.at(240, 480), 0x00ff00));
    EXPECT_TRUE(near(f.at(300, 480), 0xff0000));
}

TEST_F(RenderTest, ParentTurnAndScaleCarryToChildren) {
    camera();
    auto& pivot = game.scene().create("Pivot");
    pivot.localScale = {2.0f, 2.0f, 1.0f};
    auto& s = sprite("red.svg", {}, 0, &pivot);
    s.object().localPosition = {1.0f, 0.0f, 0.0f};
    // A quarter turn about z takes the child from (2, 0) to (0, 2) in the world.
    pivot.setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const auto f = frame();
    EXPECT_TRUE(near(f.at(270, 288), 0xff0000));
    EXPECT_TRUE(near(f.at(270, 200), 0xff0000)) << "2 units tall";
    EXPECT_TRUE(near(f.at(462, 480), background));
}

struct SortCase {
    const char* name;
    int redOrder, blueOrder;
    bool blueLater;  // blue made after red in the hierarchy
    uint32_t shown;
};

class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, HigherOrderThenLaterObjectDrawsOnTop) {
    const SortCase& c = GetParam();
    camera();
    if (c.blueLater) {
        sprite("red.svg", {}, c.redOrder);
        sprite("blue.svg", {}, c.blueOrder);
    } else {
        sprite("blue.svg", {}, c.blueOrder);
        sprite("red.svg", {}, c.redOrder);
    }
    EXPECT_TRUE(near(frame().at(270, 480), c.shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         ::testing::Values(SortCase{"redHigher", 1, 0, true, 0xff0000},
                                           SortCase{"blueHigher", 0, 1, false, 0x0000ff},
                                           SortCase{"negativeOrder", -5, -6, true, 0xff0000},
                                           SortCase{"tieLaterWins", 3, 3, true, 0x0000ff},
                                           SortCase{"tieLaterWinsRed", 3, 3, false, 0xff0000}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the software renderer a turned sprite is drawn straight into the target while upright ones
// wait in SDL's queue: the order must hold all the same, below and above.
TEST_F(RenderTest, TurnedSpritesKeepTheirPlaceBetweenUprightOnes) {
    camera();
    auto& below = sprite("blue.svg", {0.0f, 0.0f, 0.0f}, 0);
    below.size = {3.0f, 3.0f};
    auto& turned = sprite("red.svg", {0.0f, 0.0f, 0.0f}, 1);
    turned.size = {2.0f, 2.0f};
    turned.object().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    sprite("white.svg", {0.0f, 0.0f, 0.0f}, 2).size = {0.5f, 0.5f};
    const auto f = frame();
    EXPECT_TRUE(near(f.at(270, 480), 0xffffff)) << "upright on top";
    EXPECT_TRUE(near(f.at(270, 480 - 80), 0xff0000)) << "the turned square's top corner, over blue";
    EXPECT_TRUE(near(f.at(270 - 100, 480 - 100), 0x0000ff)) << "blue beside the turned square";
    EXPECT_TRUE(near(f.at(270, 480 - 150), background));
}

TEST_F(RenderTest, TintMultipliesAndAlphaBlendsOverTheBackground) {
    camera();
    auto& s = sprite("white.svg");
    s.color = {1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_TRUE(near(frame().at(270, 480), 0xff8000));

    s.color = {0.0f, 1.0f, 1.0f, 0.5f};
    // Half of (0, 255, 255) over (32, 32, 32).
    EXPECT_TRUE(near(frame().at(270, 480), 0x109090, 4));

    s.color = {1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_TRUE(near(frame().at(270, 480), background));

    // Turned pictures take another way to the screen; the tint must follow, and must not stick to
    // the texture another sprite shares.
    s.color = {1.0f, 0.5f, 0.0f, 1.0f};
    s.object().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    auto& plain = sprite("white.svg", {0.0f, 2.0f, 0.0f});
    auto f = frame();
    EXPECT_TRUE(near(f.at(270, 480), 0xff8000));
    EXPECT_TRUE(near(f.at(270, 288), 0xffffff));
    plain.object().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    f = frame();
    EXPECT_TRUE(near(f.at(270, 288), 0xffffff));
}

TEST_F(RenderTest, HiddenObjectsAndEmptyPicturesDrawNothing) {
    camera();
    auto& a = sprite("red.svg");
    a.object().setActive(false);
    auto& parent = game.scene().create("Parent");
    sprite("blue.svg", {}, 0, &parent);
    parent.setActive(false);
    sprite("white.svg").picture = {};
    EXPECT_TRUE(near(frame().at(270, 480), background));
    EXPECT_EQ(draw->stats().sprites, 0);
}

TEST_F(RenderTest, CameraPositionAndTurnMoveTheView) {
    auto& cam = camera();
    cam.object().setPosition({1.0f, 0.0f, -10.0f});
    sprite("red.svg", {1.0f, 1.0f, 0.0f});
    auto f = frame();
    EXPECT_TRUE(near(f.at(270, 384), 0xff0000));
    // Turning the camera a quarter to the left shows the sprite to its right.
    cam.object().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    f = frame();
    EXPECT_TRUE(near(f.at(366, 480), 0xff0000));
}

TEST_F(RenderTest, NoCameraClearsToBlackAndStillDrawsTheInterface) {
    sprite("red.svg");
    const auto f = frame();
    EXPECT_TRUE(near(f.at(270, 480), 0x000000));
    EXPECT_EQ(draw->stats().sprites, 0);
}

}  // namespace
