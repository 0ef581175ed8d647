/*
 * Checks how a scroll view moves its content by dragging, gliding and through a linked scroll bar,
 * and how it shares presses with a button on the content. The content is 2400 wide in a 400-wide
 * view, so it travels 2000 units, from x 0 to x -2000, and the normalized position runs from 0 to
 * 1 over the same way. Drags are played one pointer change per frame at 60 frames per second,
 * which is where the release speed comes from. The probe records Flag:true when a drag begins and
 * Flag:false when it ends.
 */
#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "ui/UiFixture.hpp"

using namespace platform;
using uitest::button;
using uitest::canvas;
using uitest::placed;

class ScrollViewTest : public uitest::UiFixture {
protected:
    // A 400 x 400 view at (100,100) over 2400-wide content (anchored x 0 = left edges meet, -2000 = right
    // edges meet), a button "item" on the content, and a scroll bar.
    bool loadView(const std::string& viewFields = "") {
        // Anchors and pivot at the top-left corner make anchoredPosition the plain offset of the
        // content's corner from the view's corner. The item at 150 therefore starts at 250..350 on
        // the canvas.
        const std::string content =
            R"({ "id": "content", "name": "content", "components": [ { "type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [2400, 400] } ], "children": [)" +
            button("item", 150, 150, 100, 100) + "] }";
        // viewFields goes in just before the closing brace of the ScrollView component, so it must
        // start with a comma, as in , "inertia": false.
        return load(canvas(
            "c", 0,
            placed("view", 100, 100, 400, 400,
                   R"({ "type": "Image" }, { "type": "ScrollView", "content": "#content", "vertical": false,
                                       "horizontalScrollbar": "#bar",
                                       "onBeginDrag": [ { "target": "#probe/Probe", "op": "Flag", "arg": true } ],
                                       "onEndDrag": [ { "target": "#probe/Probe", "op": "Flag", "arg": false } ])" +
                       viewFields + " }",
                   content) +
                ", " + placed("bar", 100, 600, 400, 20, R"({ "type": "ScrollBar" })")));
    }
    // Looked up anew on each call, because a test may load the view a second time and the old
    // component would then be gone.
    float contentX() { return comp<RectTransform>("content").anchoredPosition.x; }
    ScrollView& view() { return comp<ScrollView>("view"); }
    // Drags from (x, 300) by `dx` per frame for `frames` frames and releases.
    void swipe(float x, float dx, int frames) {
        // Positions are counted from the start point, not added up. The release is at the last
        // move's position, so swipe(450, -20, 10) travels from 450 to 250 and the release frame
        // adds no pointer movement.
        pressAt({x, 300});
        for (int i = 1; i <= frames; ++i) moveTo({x + dx * static_cast<float>(i), 300});
        releaseAt({x + dx * static_cast<float>(frames), 300});
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentWithThePointerAndClampsAtBothEnds) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    pressAt({450, 300});
    moveTo({445, 300});
    EXPECT_FLOAT_EQ(contentX(), 0) << "within the drag threshold nothing moves";
    // The offset is counted from the press at 450, not from where the threshold was passed: 250 -
    // 450 = -200.
    moveTo({250, 340});
    EXPECT_FLOAT_EQ(contentX(), -200) << "the content stays under the finger; vertical is off";
    EXPECT_FLOAT_EQ(comp<RectTransform>("content").anchoredPosition.y, 0);
    moveTo({-5000, 300});
    EXPECT_FLOAT_EQ(contentX(), -2000);
    EXPECT_FLOAT_EQ(view().horizontalNormalizedPosition(), 1);
    moveTo({5000, 300});
    EXPECT_FLOAT_EQ(contentX(), 0);
    EXPECT_FLOAT_EQ(view().horizontalNormalizedPosition(), 0);
    releaseAt({5000, 300});
    // One drag gives one begin and one end, even though it ran against both bounds.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Flag:true", "Flag:false"}));

    ASSERT_TRUE(loadView(R"(, "movementType": "unrestricted")")) << engine->lastError();
    swipe(450, 1000, 1);
    EXPECT_GT(contentX(), 999.0f) << "unrestricted content may leave the view";
}

TEST_F(ScrollViewTest, InertiaGlidesAndDecaysByTheRatePerSecond) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    swipe(450, -20, 10);
    const float releasedAt = contentX();
    const float v0 = view().velocity.x;
    // Moving 20 units per frame at 60 frames per second is 1200 units per second. Asking for half
    // of that leaves room for how the speed is measured.
    EXPECT_LT(v0, -600.0f) << "a fast swipe leaves speed behind";
    frame();
    const float v1 = view().velocity.x;
    // The rate 0.135 is the share of speed left after one second, so a single frame keeps
    // 0.135^(1/60), about 0.967.
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, 1.0f / 60.0f), 1e-4f);
    EXPECT_LT(contentX(), releasedAt);
    // With the frame above this makes 60 frames, one full second, so the ratio is the rate itself.
    frame(59);
    EXPECT_NEAR(view().velocity.x / v0, 0.135f, 0.01f);
    // Decay by a factor does not reach zero: after these 11 seconds 0.135^11 of the speed would
    // still be left. An exact zero needs a cut-off for slow speeds.
    frame(600);
    EXPECT_EQ(view().velocity.x, 0.0f) << "slow speeds stop instead of creeping";
    const float rest = contentX();
    frame(10);
    EXPECT_FLOAT_EQ(contentX(), rest);

    // A press catches a glide.
    swipe(450, -20, 10);
    pressAt({300, 300});
    EXPECT_EQ(view().velocity.x, 0.0f);
    const float caught = contentX();
    // The pointer is still down here, and the content must not resume its glide while it is held.
    frame(5);
    EXPECT_FLOAT_EQ(contentX(), caught);
}

TEST_F(ScrollViewTest, WithoutInertiaTheContentStopsOnRelease) {
    ASSERT_TRUE(loadView(R"(, "inertia": false)")) << engine->lastError();
    swipe(450, -20, 10);
    const float releasedAt = contentX();
    frame(30);
    EXPECT_FLOAT_EQ(contentX(), releasedAt);
    EXPECT_EQ(view().velocity, glm::vec2(0.0f));

    // Turning inertia off mid-glide drops the speed (carousels that snap rely on it).
    view().inertia = true;
    swipe(450, -20, 10);
    view().inertia = false;
    // Inertia is a plain field, so the speed is dropped when the next frame reads it.
    frame();
    EXPECT_EQ(view().velocity.x, 0.0f);
}

TEST_F(ScrollViewTest, GlideStopsAtTheBoundsAndVelocityIsWritable) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    // In one frame this speed would carry the content about 16667 units, far past the 2000 of
    // travel. It has to stop exactly at the end and lose its speed there.
    view().velocity = {-1.0e6f, 0.0f};
    frame();
    EXPECT_FLOAT_EQ(contentX(), -2000);
    EXPECT_EQ(view().velocity.x, 0.0f);
    // At 300 units per second one frame moves the content back by about 5 units.
    view().velocity = {300.0f, 0.0f};
    frame();
    EXPECT_GT(contentX(), -2000.0f);
}

TEST_F(ScrollViewTest, ScrollBarFollowsTheViewAndMovesIt) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    frame();
    ScrollBar& bar = comp<ScrollBar>("bar");
    EXPECT_NEAR(bar.size, 400.0f / 2400.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bar.value, 0);
    swipe(450, -100, 5);  // 500 of the 2000 travel, plus a little glide
    // Stops the glide, so that the bar and the view are compared at rest. The swipe alone gives
    // 500 / 2000 = 0.25.
    view().stopMovement();
    frame();
    EXPECT_NEAR(bar.value, view().horizontalNormalizedPosition(), 1e-6f);
    EXPECT_GT(bar.value, 0.24f);

    // The bar reaches the view in the next frame: 0.5 * 2000 gives x -1000. The bar's value must
    // survive that frame, although the bar also follows the view.
    bar.setValue(0.5f);
    frame();
    EXPECT_NEAR(contentX(), -1000.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bar.value, 0.5f);

    view().setHorizontalNormalizedPosition(0.75f);
    EXPECT_NEAR(contentX(), -1500.0f, 1e-3f);
}

TEST_F(ScrollViewTest, TapOnAnItemClicksItDragFromItScrolls) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    tap({300, 300});
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:item"});

    calls().clear();
    // The press starts on the item and the content moves along with the pointer, so the release at
    // 200 is over the item again (150..250). The drag alone must cancel the click.
    pressAt({300, 300});
    moveTo({200, 300});
    releaseAt({200, 300});
    EXPECT_EQ(calls(), (std::vector<std::string>{"Flag:true", "Flag:false"})) << "no click after a drag";
    EXPECT_LT(contentX(), -99.0f);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewTakesNoTapAndALockedItemStillSwipes) {
    ASSERT_TRUE(loadView()) << engine->lastError();
    EXPECT_TRUE(ui.takesTap(scene(), obj("item")));
    // Scrolled so the item sits left of the view (content x -300: item at -50..50 on the canvas).
    comp<RectTransform>("content").anchoredPosition.x = -300.0f;
    frame();
    EXPECT_FALSE(ui.takesTap(scene(), obj("item")));
    EXPECT_FALSE(ui.press(scene(), "item"));
    // The item's centre is at x 0 here, outside the view and right on the canvas edge, so either
    // reason is accepted.
    EXPECT_TRUE(log.contains("scrolled out of its view") || log.contains("off the canvas"));
    // Only partly out: the item at 150..250 in a view that starts at 100 is still there at its centre.
    comp<RectTransform>("content").anchoredPosition.x = -100.0f;
    frame();
    EXPECT_TRUE(ui.takesTap(scene(), obj("item")));
    comp<RectTransform>("content").anchoredPosition.x = -170.0f;  // item 80..180: centre 130 inside
    frame();
    EXPECT_TRUE(ui.takesTap(scene(), obj("item")));
    comp<RectTransform>("content").anchoredPosition.x = -220.0f;  // item 30..130: centre 80 outside
    frame();
    EXPECT_EQ(ui.whyNoTap(scene(), obj("item")), "scrolled out of its view");
    // x 90 lies within the item's 30..130 but left of the view, which starts at 100.
    tap({90, 250});
    EXPECT_TRUE(calls().empty()) << "a tap beside the view misses the clipped item";

    // A press on a locked (non-interactable) button inside the view drags the view.
    comp<RectTransform>("content").anchoredPosition.x = 0.0f;
    comp<Button>("item").interactable = false;
    frame();
    swipe(300, -20, 5);
    EXPECT_LT(contentX(), -99.0f);
}
