// Drawing between physics steps: a moving body offers the offset from its newest step back to the
// one before, and nothing once game code has moved it.
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "support/TestGame.hpp"

TEST(InterpolationTest, AFallingBodyIsDrawnBetweenItsLastTwoSteps) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [ { "name": "Ball", "position": [0, 10, 0], "components": [
        { "type": "Body", "kind": "dynamic" }, { "type": "CircleCollider", "radius": 0.5 } ] } ] })"))
        << game.lastError();
    game.step(30);
    auto* body = game.object("Ball").get<platform::Body>();
    const glm::vec2 full = body->drawOffset(0.0f);
    EXPECT_GT(full.y, 0.0f);  // falling: the step before was higher
    EXPECT_FLOAT_EQ(full.x, 0.0f);
    EXPECT_NEAR(body->drawOffset(0.5f).y, full.y * 0.5f, 1e-6f);
    EXPECT_EQ(body->drawOffset(1.0f), glm::vec2(0.0f));
    game.object("Ball").setPosition({3.0f, 3.0f, 0.0f});
    EXPECT_EQ(body->drawOffset(0.0f), glm::vec2(0.0f));
}
