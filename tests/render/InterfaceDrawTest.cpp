// The interface pass: images (tint, pictures, fills), text, order, scroll view clipping.
#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "render/RenderFixture.hpp"
#include "support/TempDir.hpp"

using namespace render_test;
using platform::FillMethod;

namespace {

// A canvas over a dark camera background; controls are 400 x 400 canvas units in the middle, which
// at 540 x 960 (scale 0.5) is the pixel square 170..370 x 380..580.
class InterfaceTest : public RenderTest {
protected:
    // The camera supplies the background colour that covered() compares against, and the canvas is
    // the parent control() falls back on, so each test starts with both in place.
    InterfaceTest() {
        camera();
        canvas = &game.scene().create("Canvas");
        canvas->add<platform::Canvas>();
    }

    // Adds only a rectangle, centred in its parent because nothing but its size is set; the caller
    // adds the image, text or button to be drawn. Sizes are in canvas units, so 400 becomes 200
    // pixels in a 540 x 960 window.
    platform::SceneObject& control(const std::string& name, platform::SceneObject* parent = nullptr,
                                   glm::vec2 size = {400.0f, 400.0f}) {
        auto& o = game.scene().create(name, parent ? parent : canvas);
        o.add<platform::RectTransform>().sizeDelta = size;
        return o;
    }

    // Share of the pixels in [x0, x1) x [y0, y1) that are not the background.
    static double covered(const platform::FramePixels& f, int x0, int y0, int x1, int y1) {
        // The ranges are half open, so neighbouring areas can share a bound without counting a
        // pixel twice. A tolerance of 8 lets slight colour differences still pass as background.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(f.at(x, y), background, 8) ? 0 : 1;
        // The area is the divisor, so the rectangle must not be empty.
        return static_cast<double>(n) / static_cast<double>((x1 - x0) * (y1 - y0));
    }

    platform::SceneObject* canvas = nullptr;
};

TEST_F(InterfaceTest, PlainImageFillsItsRectangleWithItsTint) {
    auto& img = control("Panel").add<platform::Image>();
    img.color = {0.0f, 0.0f, 1.0f, 1.0f};
    const auto f = frame();
    // The samples stay two or three pixels away from the edges at 170, 370, 380 and 580, on either
    // side, so blending along an edge cannot decide the result.
    EXPECT_TRUE(near(f.at(172, 382), 0x0000ff));
    EXPECT_TRUE(near(f.at(367, 577), 0x0000ff));
    EXPECT_TRUE(near(f.at(167, 480), background));
    EXPECT_TRUE(near(f.at(270, 583), background));
    EXPECT_EQ(draw->stats().images, 1);
}

TEST_F(InterfaceTest, PictureImageTakesButtonTintAndPicture) {
    auto& o = control("Button");
    auto& img = o.add<platform::Image>();
    img.picture = art("white.svg");
    img.stateTint = {0.0f, 1.0f, 0.0f, 1.0f};  // what a Button writes for its state
    EXPECT_TRUE(near(frame().at(270, 480), 0x00ff00));
    // The state's picture takes the place of the image's own. The tint goes back to white with it,
    // so that the red seen is the picture's own colour.
    img.statePicture = art("red.svg");
    img.stateTint = glm::vec4(1.0f);
    EXPECT_TRUE(near(frame().at(270, 480), 0xff0000));
}

TEST_F(InterfaceTest, DisabledImageAndHiddenControlsAreNotDrawn) {
    // Two separate switches are tried, the component's own flag and the whole object's. Both
    // controls cover the middle pixel, so one sample catches either being drawn.
    auto& a = control("A").add<platform::Image>();
    a.enabled = false;
    auto& b = control("B");
    b.add<platform::Image>();
    b.setActive(false);
    EXPECT_TRUE(near(frame().at(270, 480), background));
}

struct FillCase {
    // Becomes the end of the test's name, so gtest needs it to be unique and made of letters,
    // digits and underscores only.
    const char* name;
    FillMethod method;
    float amount;
    bool clockwise;
    // Follows from the other three shares as (topLeft + topRight) / 4 + bottom / 2. For
    // radialThreeQuarters that is (0 + 1) / 4 + 1 / 2 = 0.75. A new case should keep to this, or
    // its checks contradict each other.
    double share;                      // of the whole square
    double topLeft, topRight, bottom;  // shares of the quadrants / lower half
};

class FillTest : public InterfaceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillCutsTheImage) {
    const FillCase& c = GetParam();
    auto& img = control("Fill").add<platform::Image>();
    img.fillMethod = c.method;
    img.fillAmount = c.amount;
    img.fillClockwise = c.clockwise;
    const auto f = frame();
    // The whole square is 40000 pixels, so 0.02 allows 800 of them to differ; in a quadrant of
    // 10000, 0.03 allows 300. That leaves room for the blended pixels along a slanted cut.
    EXPECT_NEAR(covered(f, 170, 380, 370, 580), c.share, 0.02);
    EXPECT_NEAR(covered(f, 170, 380, 270, 480), c.topLeft, 0.03);
    EXPECT_NEAR(covered(f, 270, 380, 370, 480), c.topRight, 0.03);
    EXPECT_NEAR(covered(f, 170, 480, 370, 580), c.bottom, 0.03);
}

// Radial fills start at the top and sweep about the centre: a clockwise quarter is exactly the top
// right quadrant, a counterclockwise one the top left, and an eighth cuts the top right quadrant
// in half along its diagonal. Horizontal fills grow from the left and vertical ones from the
// bottom. An amount above 1 gives the full image, and the method None ignores the amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(FillCase{"radialQuarter", FillMethod::Radial, 0.25f, true, 0.25, 0.0, 1.0, 0.0},
                      FillCase{"radialQuarterCounter", FillMethod::Radial, 0.25f, false, 0.25, 1.0, 0.0, 0.0},
                      FillCase{"radialEighth", FillMethod::Radial, 0.125f, true, 0.125, 0.0, 0.5, 0.0},
                      FillCase{"radialThreeQuarters", FillMethod::Radial, 0.75f, true, 0.75, 0.0, 1.0, 1.0},
                      FillCase{"radialEmpty", FillMethod::Radial, 0.0f, true, 0.0, 0.0, 0.0, 0.0},
                      FillCase{"radialOverfull", FillMethod::Radial, 7.0f, true, 1.0, 1.0, 1.0, 1.0},
                      FillCase{"horizontalHalf", FillMethod::Horizontal, 0.5f, true, 0.5, 1.0, 0.0, 0.5},
                      FillCase{"verticalHalf", FillMethod::Vertical, 0.5f, true, 0.5, 0.0, 0.0, 1.0},
                      FillCase{"noneIgnoresAmount", FillMethod::None, 0.1f, true, 1.0, 1.0, 1.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, ObjectScaleAndTurnApply) {
    auto& o = control("Bar", nullptr, {400.0f, 100.0f});
    o.add<platform::Image>();
    auto f = frame();
    // 400 x 100 units are the pixels 170..370 x 455..505. The second area lies above the bar,
    // where the turned bar will stand.
    EXPECT_NEAR(covered(f, 170, 455, 370, 505), 1.0, 0.01);
    EXPECT_NEAR(covered(f, 250, 380, 290, 440), 0.0, 0.01);

    // A quarter turn stands the bar up about its pivot.
    o.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    f = frame();
    // Turned, the bar covers 245..295 x 380..580, and the area to its left that it used to cover
    // is empty again.
    EXPECT_NEAR(covered(f, 250, 390, 290, 570), 1.0, 0.01);
    EXPECT_NEAR(covered(f, 175, 470, 240, 490), 0.0, 0.01);

    // The identity rotation, with w given first. Undoing the turn lets the scale be checked alone.
    o.localRotation = glm::quat(1, 0, 0, 0);
    o.localScale = {0.5f, 1.0f, 1.0f};
    f = frame();
    // Half the width about the centre leaves 220..320; the old left end, from 170 to 220, must be
    // bare.
    EXPECT_NEAR(covered(f, 222, 460, 318, 500), 1.0, 0.01);
    EXPECT_NEAR(covered(f, 172, 460, 215, 500), 0.0, 0.01);
}

TEST_F(InterfaceTest, LaterSiblingsAndHigherCanvasesDrawOver) {
    // All the images in this test cover the same square, so the middle pixel shows whichever was
    // drawn last.
    control("Under").add<platform::Image>().color = {1, 0, 0, 1};
    control("Over").add<platform::Image>().color = {0, 0, 1, 1};
    EXPECT_TRUE(near(frame().at(270, 480), 0x0000ff));

    // A canvas with a higher order draws over one made later with a lower order.
    auto& top = game.scene().create("Top");
    top.add<platform::Canvas>().sortingOrder = 5;
    control("TopImage", &top).add<platform::Image>().color = {0, 1, 0, 1};
    // Made last and white, this canvas would hide the green one if the order of creation decided.
    auto& low = game.scene().create("Low");
    low.add<platform::Canvas>().sortingOrder = -1;
    control("LowImage", &low).add<platform::Image>().color = {1, 1, 1, 1};
    EXPECT_TRUE(near(frame().at(270, 480), 0x00ff00));
}

TEST_F(InterfaceTest, InterfaceDrawsOverTheWorld) {
    sprite("red.svg");
    // The canvas was made before the sprite, yet its panel must still cover it: the interface
    // comes after the world, whatever the order of creation.
    control("Panel").add<platform::Image>().color = {0, 0, 1, 1};
    EXPECT_TRUE(near(frame().at(270, 480), 0x0000ff));
}

TEST_F(InterfaceTest, ScrollViewClipsItsContent) {
    auto& view = control("View", nullptr, {200.0f, 200.0f});
    view.add<platform::ScrollView>();
    auto& content = control("Content", &view, {800.0f, 800.0f});
    content.add<platform::Image>();
    const auto f = frame();
    // The view is pixels 220..320 x 430..530; the content would reach 70..470 x 280..680.
    EXPECT_NEAR(covered(f, 222, 432, 318, 528), 1.0, 0.01);
    // Both outside areas lie within the content's own rectangle, so they would be fully covered if
    // nothing clipped it.
    EXPECT_NEAR(covered(f, 100, 300, 210, 420), 0.0, 0.01);
    EXPECT_NEAR(covered(f, 330, 540, 460, 670), 0.0, 0.01);
}

TEST_F(InterfaceTest, FocusedButtonGetsAFrame) {
    auto& o = control("Play", nullptr, {200.0f, 200.0f});
    auto& b = o.add<platform::Button>();
    b.setFocused(true);
    const auto f = frame();
    // The button is the pixels 220..320 x 430..530, so this sample is two pixels above its top
    // edge, where the frame is drawn. The button has no image, which leaves its middle as
    // background.
    EXPECT_FALSE(near(f.at(270, 428), background));
    EXPECT_TRUE(near(f.at(270, 480), background));
}

struct TextCase {
    const char* name;
    const char* text;
    bool bold;
};

class TextTest : public InterfaceTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, TextPutsGlyphsInItsRectangle) {
    auto& t = control("Label", nullptr, {800.0f, 200.0f}).add<platform::Text>();
    t.text = GetParam().text;
    t.bold = GetParam().bold;
    t.fontSize = 100.0f;
    t.color = {1.0f, 1.0f, 0.0f, 1.0f};
    const auto f = frame();
    // The rectangle is pixels 70..470 x 430..530; glyphs cover part of it and nothing outside.
    const double inside = covered(f, 70, 430, 470, 530);
    // The lower bound shows that something was drawn, the upper one that it is not a solid block.
    EXPECT_GT(inside, 0.01);
    EXPECT_LT(inside, 0.6);
    EXPECT_EQ(covered(f, 0, 0, 540, 420), 0.0);
    EXPECT_EQ(covered(f, 0, 540, 540, 960), 0.0);
    // Glyph edges blend into the background, so only the inner pixels of the strokes come this
    // close to pure yellow.
    int yellow = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 70; x < 470; ++x) yellow += near(f.at(x, y), 0xffff00, 6) ? 1 : 0;
    EXPECT_GT(yellow, 100) << "glyph cores take the text colour";
    EXPECT_EQ(draw->stats().textLines, 1);
}

// The bold case goes through a font file of its own, so Cyrillic is tried in both.
INSTANTIATE_TEST_SUITE_P(Cases, TextTest,
                         ::testing::Values(TextCase{"latin", "Score 12", false},
                                           TextCase{"cyrillic", "Счёт", false},
                                           TextCase{"cyrillicBold", "Счёт", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, TextAlignsAndBreaksLines) {
    auto& t = control("Label", nullptr, {800.0f, 400.0f}).add<platform::Text>();
    t.text = "I";
    t.fontSize = 80.0f;
    t.alignment = platform::TextAlignment::Left;
    auto f = frame();
    // A single narrow letter fits in a 30 pixel strip at the edge it is aligned to, so the rest of
    // the rectangle, which spans 70..470, must stay empty.
    EXPECT_GT(covered(f, 70, 380, 100, 580), 0.0);
    EXPECT_EQ(covered(f, 120, 380, 470, 580), 0.0);

    t.alignment = platform::TextAlignment::Right;
    f = frame();
    EXPECT_EQ(covered(f, 70, 380, 420, 580), 0.0);
    EXPECT_GT(covered(f, 440, 380, 470, 580), 0.0);

    t.alignment = platform::TextAlignment::Center;
    t.text = "I\nI";
    f = frame();
    // The count covers the latest frame only: added up over the three frames drawn here it would
    // be 4.
    EXPECT_EQ(draw->stats().textLines, 2);
    // Two lines centred as a block: one above the middle row and one below it.
    EXPECT_GT(covered(f, 260, 420, 280, 470), 0.0);
    EXPECT_GT(covered(f, 260, 490, 280, 540), 0.0);
}

// A content folder with no fonts draws no text, though the system may have DejaVu installed:
// nothing is looked for outside the content folder.
TEST_F(InterfaceTest, MissingFontLogsOnceAndDrawsNoText) {
    auto& t = control("Label", nullptr, {800.0f, 200.0f}).add<platform::Text>();
    t.text = "Score 12";
    testing_support::TempDir emptyContent;
    const platform::FontFiles files = platform::FontFiles::in(emptyContent.path());
    platform::DrawSystem noFonts(*window, files);
    // Drawn several times, so that a message repeated in each frame would show up as more than one
    // line.
    for (int i = 0; i < 3; ++i) noFonts.draw(game.scene());
    EXPECT_EQ(noFonts.stats().textLines, 0);
    EXPECT_EQ(covered(window->readPixels(), 0, 0, 540, 960), 0.0);
    int lines = 0;
    // Each match adds 1. The label is not bold, so the regular file's path is the one to look for.
    for (const auto& l : game.log.captured()) lines += l.text.find(files.regular) != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The fonts come from the content folder given: there, the two files swapped draw the regular text
// bold and the bold text regular.
TEST_F(InterfaceTest, FontsAreTheContentFoldersOwn) {
    const platform::FontFiles shipped = platform::FontFiles::in(ORBIT_CONTENT_DIR);
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(shipped.regular).parent_path() / "LICENSE"));
    testing_support::TempDir content;
    const platform::FontFiles swapped = platform::FontFiles::in(content.path());
    // The temporary folder starts empty, and copy_file does not create missing folders.
    std::filesystem::create_directories(std::filesystem::path(swapped.regular).parent_path());
    std::filesystem::copy_file(shipped.bold, swapped.regular);
    std::filesystem::copy_file(shipped.regular, swapped.bold);
    platform::DrawSystem other(*window, swapped);

    const std::string text = "Orbit Hop 1234";
    const float regular = draw->texts().width(text, 48.0f, false);
    const float bold = draw->texts().width(text, 48.0f, true);
    ASSERT_GT(regular, 0.0f);
    // The swap can only be seen if the two fonts give different widths, so this must hold before
    // the comparisons below mean anything.
    ASSERT_GT(bold, regular);
    // Exact equality is intended: the same font file, text and size must give the same width,
    // whichever role the file plays.
    EXPECT_EQ(other.texts().width(text, 48.0f, false), bold);
    EXPECT_EQ(other.texts().width(text, 48.0f, true), regular);
    EXPECT_FALSE(game.log.contains("could not be opened"));
}

TEST_F(InterfaceTest, CountingTextDoesNotPileUpTextures) {
    auto& t = control("Score", nullptr, {800.0f, 200.0f}).add<platform::Text>();
    // Each pass draws a string not seen before, so keeping one texture for each would end at 600
    // or more.
    for (int i = 0; i < 600; ++i) {
        t.text = "Score " + std::to_string(i);
        frame();
    }
    EXPECT_LT(draw->texts().textureCount(), 200);
}

TEST_F(InterfaceTest, CanvasFollowsTheWindowAspect) {
    open(1600, 900);
    // Scale min(1600/1080, 900/1920) = 0.46875: the canvas is 3413 x 1920 units, centred controls
    // stay in the middle of the window.
    control("Panel", nullptr, {200.0f, 200.0f}).add<platform::Image>();
    const auto f = frame();
    // The height gives the smaller ratio, so the canvas keeps its full 1920 units that way and
    // only its width grows.
    EXPECT_NEAR(canvas->get<platform::Canvas>()->size.y, 1920.0f, 0.01f);
    EXPECT_NEAR(canvas->get<platform::Canvas>()->size.x, 1600.0f / 0.46875f, 0.5f);
    // 200 units are 93.75 pixels at this scale, so the panel spans about 753..847 x 403..497
    // around the window's centre at 800, 450.
    EXPECT_NEAR(covered(f, 756, 406, 844, 494), 1.0, 0.01);
    EXPECT_NEAR(covered(f, 700, 350, 748, 400), 0.0, 0.01);
}

}  // namespace
