// The contrast ratio that the user-interface dump gives each text.
#include <gtest/gtest.h>

#include "app/Legibility.hpp"

TEST(LegibilityTest, RatiosOfKnownPairsAndAFadedText) {
    struct Case {
        glm::vec4 text;
        glm::vec3 background;
        double ratio;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {0, 0, 0}, 21.0},
        {{0, 0, 0, 1}, {1, 1, 1}, 21.0},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f}, 1.0},
        // White on a bright yellow button reads badly.
        {{1, 1, 1, 1}, {1.0f, 0.8f, 0.2f}, 1.5},
        // Half-transparent white over black is a mid grey.
        {{1, 1, 1, 0.5f}, {0, 0, 0}, 5.3},
        {{1, 1, 1, 0}, {0.2f, 0.3f, 0.4f}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(app::Legibility::textContrast(c.text, c.background), c.ratio, 0.1)
            << c.text.r << "," << c.text.a << " on " << c.background.r;
}

TEST(LegibilityTest, TheMeanIsTakenOverThePixelsOfTheRectangleOnTheFrame) {
    platform::FramePixels frame;
    frame.width = 4;
    frame.height = 2;
    // Left half white, right half black.
    frame.rgb = {255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0,
                 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0};
    EXPECT_NEAR(app::Legibility::meanUnder(frame, {{0, 0}, {4, 2}}).r, 0.5f, 1e-6f);
    EXPECT_NEAR(app::Legibility::meanUnder(frame, {{0, 0}, {2, 2}}).g, 1.0f, 1e-6f);
    // Partly off the frame: only what is on it counts; wholly off: black.
    EXPECT_NEAR(app::Legibility::meanUnder(frame, {{-10, -10}, {12, 20}}).b, 1.0f, 1e-6f);
    EXPECT_EQ(app::Legibility::meanUnder(frame, {{10, 10}, {5, 5}}), glm::vec3(0.0f));
}
