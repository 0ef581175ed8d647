/*
 * Loads scenes with bad control data and checks that loading fails with the path of the offending
 * field in lastError(), while a reversed slider range loads and is reported in the log.
 */
#include "ui/UiFixture.hpp"

class UiDataTest : public uitest::UiFixture {};

TEST_F(UiDataTest, BrokenControlDataIsRefusedWithItsPath) {
    struct Case {
        const char* component;
        const char* field;
    };
    // Covers unknown names, values of the wrong type, a reference to an absent object and an array
    // that is too short.
    const Case cases[] = {
        {R"({ "type": "Text", "alignment": "middle" })", "alignment"},
        {R"({ "type": "Image", "fillMethod": "spiral" })", "fillMethod"},
        {R"({ "type": "Image", "fillAmount": "full" })", "fillAmount"},
        {R"({ "type": "ScrollBar", "direction": 1 })", "direction"},
        {R"({ "type": "ScrollView", "movementType": "elastic" })", "movementType"},
        {R"({ "type": "Slider", "fill": "#nothing" })", "fill"},
        {R"({ "type": "RectTransform", "pivot": [0.5] })", "pivot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_FALSE(load(std::string(R"({ "name": "x", "components": [ )") + c.component + " ] }"));
        // The component is the object's sole one, hence index 0, as in "components[0].alignment".
        EXPECT_NE(engine->lastError().find(std::string("components[0].") + c.field), std::string::npos)
            << engine->lastError();
    }
}

TEST_F(UiDataTest, SliderWithReversedRangeLoadsAndSaysSo) {
    ASSERT_TRUE(load(R"({ "name": "s", "components": [ { "type": "RectTransform" },
        { "type": "Slider", "minValue": 5, "maxValue": 1, "value": 9 } ] })"))
        << engine->lastError();
    EXPECT_TRUE(log.contains("minValue"));
    frame();
}
