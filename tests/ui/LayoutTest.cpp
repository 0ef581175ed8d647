#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasMetrics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/UiFixture.hpp"

using namespace platform;

namespace {

void expectRect(const Rect& r, glm::vec2 pos, glm::vec2 size) {
    EXPECT_NEAR(r.pos.x, pos.x, 1e-3f);
    EXPECT_NEAR(r.pos.y, pos.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// canvas > panel (stretched, 50 margin) > container (no rectangle) > corner (top-right, pivot top-right)
// > inner (stretched over the middle half of corner, pivot top-left, nudged by 5,5).
const char* kNested = R"({ "name": "canvas", "components": [ { "type": "Canvas" } ], "children": [
  { "name": "panel", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [-100, -100] } ], "children": [
    { "name": "container", "children": [
      { "name": "corner", "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
          "pivot": [1, 0], "anchoredPosition": [-10, 20], "sizeDelta": [200, 100] } ], "children": [
        { "name": "inner", "components": [ { "type": "RectTransform", "anchorMin": [0.25, 0], "anchorMax": [0.75, 1],
            "pivot": [0, 0], "anchoredPosition": [5, 5], "sizeDelta": [0, 0] } ] } ] } ] } ] } ] })";

}  // namespace

class LayoutTest : public uitest::UiFixture {};

TEST_F(LayoutTest, NestedRectanglesFollowTheCanvasSize) {
    for (const float width : {1080.0f, 1440.0f}) {
        SCOPED_TRACE(width);
        ui.setCanvasSize({width, 1920.0f});
        ASSERT_TRUE(load(kNested)) << engine->lastError();
        frame();
        const float W = width, H = 1920.0f;
        expectRect(comp<RectTransform>("panel").rect(), {50, 50}, {W - 100, H - 100});
        expectRect(comp<RectTransform>("corner").rect(), {W - 260, 70}, {200, 100});
        expectRect(comp<RectTransform>("inner").rect(), {W - 205, 75}, {100, 100});
    }
}

TEST_F(LayoutTest, DrawnRectangleScalesAboutEachPivotThroughTheChain) {
    ASSERT_TRUE(load(kNested)) << engine->lastError();
    frame();
    obj("corner").localScale = {2.0f, 1.0f, 1.0f};
    // corner's pivot is its top-right (1020, 70): it doubles leftwards, and inner with it.
    expectRect(comp<RectTransform>("corner").drawnRect(), {1080 - 460, 70}, {400, 100});
    expectRect(comp<RectTransform>("inner").drawnRect(), {1080 - 350, 75}, {200, 100});
    expectRect(comp<RectTransform>("inner").rect(), {1080 - 205, 75}, {100, 100});
}

TEST_F(LayoutTest, ReferencePointsMapIntoTheCentredReferenceArea) {
    // A button centred on a tall canvas is hit by a tap at the centre of the reference canvas.
    ui.setCanvasSize({1080.0f, 2400.0f});
    ASSERT_TRUE(load(uitest::canvas("canvas", 0, R"({ "name": "mid", "components": [
        { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "#probe/Probe", "op": "Hit" } ] } ] })")))
        << engine->lastError();
    tap({540.0f, 960.0f});
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit"});
    tap({540.0f, 1200.0f});  // the logical centre, but 240 units below the reference centre
    EXPECT_EQ(calls().size(), 1u);
}

TEST(CanvasMetricsTest, OneSideMatchesTheReferenceTheOtherIsLonger) {
    struct Case {
        glm::vec2 window, size;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 1.0f},
        {{540, 960}, {1080, 1920}, 0.5f},
        {{1920, 1080}, {3413.333f, 1920}, 0.5625f},  // landscape desktop: tall side fits
        {{1080, 2400}, {1080, 2400}, 1.0f},          // tall phone: wide side fits
        {{0, 0}, {1080, 1920}, 1.0f},                // minimised: the reference canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const CanvasMetrics m = CanvasMetrics::forWindow(c.window);
        EXPECT_NEAR(m.size.x, c.size.x, 0.01f);
        EXPECT_NEAR(m.size.y, c.size.y, 0.01f);
        EXPECT_NEAR(m.scale, c.scale, 1e-5f);
    }
    const CanvasMetrics wide = CanvasMetrics::forWindow({1920, 1080});
    EXPECT_NEAR(wide.fromReference({0, 0}).x, (3413.333f - 1080.0f) / 2.0f, 0.01f);
    EXPECT_NEAR(wide.toReference(wide.fromWindow(wide.toWindow(wide.fromReference({10, 20})))).y, 20.0f,
                1e-3f);
}
