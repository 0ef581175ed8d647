/*
 * Checks sliders and scroll bars, both when code sets their values and when the pointer drags
 * them. Values are clamped first, and bindings are called when the resulting value differs from
 * the old one. The parts follow the value: fill and handle are placed during a frame, so a test
 * that sets a value in code runs frame() before it reads their rectangles.
 */
#include <cmath>
#include <limits>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/UiFixture.hpp"

using namespace platform;
using uitest::canvas;
using uitest::placed;

class SliderTest : public uitest::UiFixture {
protected:
    // A slider over x 100..500 with a fill and a handle inside a track that spans it.
    bool loadSlider(const std::string& extra = "") {
        // The track is stretched over the whole slider, so fractions along it equal fractions
        // along x 100..500.
        const std::string track =
            R"({ "name": "track", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0] } ], "children": [
              { "id": "fill", "name": "fill", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                  "sizeDelta": [0, 0] } ] },
              { "id": "handle", "name": "handle", "components": [ { "type": "RectTransform", "sizeDelta": [40, 40] } ] } ] })";
        // extra is put before the closing brace of the Slider component and must begin with a
        // comma.
        return load(canvas(
            "c", 0,
            placed(
                "slider", 100, 100, 400, 50,
                R"({ "type": "Slider", "minValue": 0, "maxValue": 10, "fill": "#fill", "handle": "#handle")" +
                    extra + " }",
                track)));
    }
};

TEST_F(SliderTest, SetValueClampsAndRounds) {
    struct Case {
        float lo, hi;
        bool whole;
        float in, out;
    };
    // In the 0.5..2.5 rows, 0.2 clamps to 0.5, but rounding that to 0 would leave the range, so
    // the result is 1. Likewise 2.6 clamps to 2.5 and becomes 2.
    const Case cases[] = {
        {0, 10, false, 12, 10},      {0, 10, false, -5, 0},       {0, 10, false, 3.25f, 3.25f},
        {0, 10, true, 3.5f, 4},      {0, 10, true, 2.5f, 2},       // halves go to the even neighbour
        {0.5f, 2.5f, true, 0.2f, 1}, {0.5f, 2.5f, true, 2.6f, 2},  // only whole numbers inside the range
        {10, 0, false, 12, 10},                                    // a range given backwards still holds
    };
    ASSERT_TRUE(loadSlider()) << engine->lastError();
    Slider& s = comp<Slider>("slider");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << (c.whole ? " whole " : " ") << c.in);
        // Range and rounding have to be in place before setValue(), which applies them to the
        // incoming number.
        s.minValue = c.lo;
        s.maxValue = c.hi;
        s.wholeNumbers = c.whole;
        s.setValue(c.in);
        EXPECT_FLOAT_EQ(s.value, c.out);
    }
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = false;
    // 5 lies away from both ends, so a NaN that was clamped to 0 or 10 instead of being ignored
    // would show.
    s.setValue(5);
    s.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.value, 5) << "a broken value is ignored";
}

TEST_F(SliderTest, ValueChangesNotifyOnceAndHandFloatOperationsTheValue) {
    ASSERT_TRUE(loadSlider()) << engine->lastError();
    Slider& s = comp<Slider>("slider");
    // Neither binding carries an argument of its own: Level takes a float and receives the
    // slider's value, while Hit takes none and is simply called. They run in list order.
    s.onValueChanged = {bindProbe("Level"), bindProbe("Hit")};
    s.setValue(4);
    s.setValue(4);   // no change, no call
    // The change is judged after clamping. 40 becomes 10 and notifies; 99 also becomes 10, which
    // is no change.
    s.setValue(40);  // clamps to 10
    s.setValue(99);  // still 10
    s.setValueWithoutNotify(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Level:4.000000", "Hit", "Level:10.000000", "Hit"}));
    EXPECT_FLOAT_EQ(s.value, 1);
}

TEST_F(SliderTest, StepsMoveTheValueWithinTheRangeAndNotify) {
    ASSERT_TRUE(loadSlider(R"(, "step": 4)")) << engine->lastError();
    Slider& s = comp<Slider>("slider");
    s.onValueChanged = {bindProbe("Level")};
    s.increase();
    s.increase();
    s.increase();  // 12 clamps to 10
    // Steps from the clamped value: 10 - 4 = 6, not 12 - 4 = 8.
    s.decrease();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Level:4.000000", "Level:8.000000", "Level:10.000000",
                                                 "Level:6.000000"}));
}

TEST_F(SliderTest, DraggingSetsTheValueAndMovesFillAndHandle) {
    ASSERT_TRUE(loadSlider(R"(, "wholeNumbers": true)")) << engine->lastError();
    Slider& s = comp<Slider>("slider");
    // (200 - 100) / 400 = 0.25 of the range 0..10 is 2.5.
    pressAt({200, 120});  // a quarter along the track
    EXPECT_TRUE(ui.pointerConsumed());
    EXPECT_FLOAT_EQ(s.value, 2);  // 2.5 rounds to even
    // (420 - 100) / 400 = 0.8, which gives 8, although y 500 is far below the slider.
    moveTo({420, 500});           // y does not matter once dragging
    EXPECT_FLOAT_EQ(s.value, 8);
    moveTo({900, 120});
    EXPECT_FLOAT_EQ(s.value, 10);
    releaseAt({900, 120});
    moveTo({100, 120});
    EXPECT_FLOAT_EQ(s.value, 10) << "a released slider no longer follows the pointer";

    s.setValue(3);
    // At value 3 of 10 the fill is 0.3 * 400 = 120 wide and the handle's centre is at 100 + 120 =
    // 220.
    frame();
    EXPECT_FLOAT_EQ(comp<RectTransform>("fill").anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(comp<RectTransform>("handle").anchorMin.x, 0.3f);
    EXPECT_NEAR(comp<RectTransform>("handle").rect().center().x, 220.0f, 1e-3f);
    EXPECT_NEAR(comp<RectTransform>("fill").rect().size.x, 120.0f, 1e-3f);

    s.interactable = false;
    // On an interactable slider this press would give 8.75, rounded to 9.
    pressAt({450, 120});
    EXPECT_FLOAT_EQ(s.value, 3);
}

TEST_F(SliderTest, ScrollBarClampsValueAndSizeAndDragsByItsHandle) {
    ASSERT_TRUE(load(canvas(
        "c", 0,
        placed(
            "bar", 0, 0, 1000, 40, R"({ "type": "ScrollBar", "size": 0.2, "handle": "#h" })",
            R"({ "id": "h", "name": "h", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] } ] })"))))
        << engine->lastError();
    ScrollBar& bar = comp<ScrollBar>("bar");
    bar.onValueChanged = {bindProbe("Level")};
    bar.setValue(1.5f);
    EXPECT_FLOAT_EQ(bar.value, 1);
    bar.setValue(-1);
    EXPECT_FLOAT_EQ(bar.value, 0);
    bar.setSize(3);
    EXPECT_FLOAT_EQ(bar.size, 1);
    bar.setSize(0.2f);
    // The two entries come from setValue(); neither setSize() call notifies.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Level:1.000000", "Level:0.000000"}));

    // The handle spans 0..200; grabbing it at 100 and moving 400 right moves it by 400 of the 800 travel.
    pressAt({100, 20});
    moveTo({500, 20});
    EXPECT_NEAR(bar.value, 0.5f, 1e-5f);
    // The handle's own sizeDelta is zero, so its width comes from the bar: 0.2 * 1000 = 200. Its
    // left edge is at 0.5 * 800 = 400.
    frame();
    EXPECT_NEAR(comp<RectTransform>("h").rect().pos.x, 400.0f, 1e-3f);
    EXPECT_NEAR(comp<RectTransform>("h").rect().size.x, 200.0f, 1e-3f);
    moveTo({5000, 20});
    EXPECT_FLOAT_EQ(bar.value, 1);
    releaseAt({5000, 20});

    // A press beside the handle brings the handle's middle there.
    pressAt({300, 20});
    EXPECT_NEAR(bar.value, 0.25f, 1e-5f);
    releaseAt({300, 20});
}
