// Colliders without a dynamic Body follow their objects: by velocity, so what stands on them is
// carried, and by teleport where a step could not cover the move.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "physics/PhysicsTestScene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CircleCollider.hpp"

using namespace physics_test;
using platform::BoxCollider;

namespace {

// A planet turning 60 degrees a second with a map piece on top, and a crate standing on the piece.
const char* kTurningPlanet = R"({ "name": "Planet", "components": [
        { "type": "CircleCollider", "radius": 3 }, { "type": "Turner", "degreesPerSecond": 60 } ],
      "children": [ { "name": "Piece", "position": [0, 3.25], "components": [
        { "type": "BoxCollider", "size": [2, 0.5], "friction": 1 } ] } ] },
    { "name": "Crate", "position": [0, 3.76], "components": [
        { "type": "Body" }, { "type": "BoxCollider", "size": [0.5, 0.5], "friction": 1 } ] })";

}  // namespace

TEST_F(PhysicsTest, AChildOfATurningPlanetFollowsItAndCarriesWhatStandsOnIt) {
    ASSERT_TRUE(load(kTurningPlanet)) << game.lastError();
    // The crate starts moving with the piece (60 degrees/s at 3.76 from the centre), else friction
    // would need a moment to bring it up to speed.
    get<platform::Body>("Crate").setVelocity({-3.94f, 0.0f});
    const platform::SceneObject& piece = game.object("Piece");
    const BoxCollider& pieceCollider = get<BoxCollider>("Piece");
    glm::vec2 last = at("Crate");
    float longestMove = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {  // half a second: the planet turns 30 degrees
        game.step(1);
        // The piece's shape lags its object by at most a couple of frames of travel (3.4 units/s).
        EXPECT_LT(glm::length(pieceCollider.worldCentre() - at("Piece")), 0.15f) << "frame " << frame;
        // The crate rides on the piece: seen from the piece, it stays on top. It slips a little: frames
        // (60 Hz) move the piece and steps (50 Hz) follow, so every sixth frame brings a step that has
        // to cover two frames, quicker than friction can drag the crate along.
        const glm::vec4 onPiece =
            glm::inverse(piece.worldMatrix()) * glm::vec4(game.object("Crate").position(), 1.0f);
        EXPECT_NEAR(onPiece.x, 0.0f, 0.35f) << "frame " << frame;
        EXPECT_NEAR(onPiece.y, 0.5f, 0.05f) << "frame " << frame;
        longestMove = std::max(longestMove, glm::length(at("Crate") - last));
        last = at("Crate");
    }
    EXPECT_LT(at("Crate").x, -1.5f);  // carried round to the left
    // Smooth: no frame moves it much more than the piece's own 0.057 units a frame (a step is 0.02 s).
    EXPECT_LT(longestMove, 0.1f);
}

TEST_F(PhysicsTest, ARunIsRepeatable) {
    auto run = [] {
        auto other = std::make_unique<testing_support::TestGame>();
        other->registry.add<Turner>("Turner");
        EXPECT_TRUE(other->loadJson(std::string(R"({ "objects": [ )") + kTurningPlanet + " ] }"));
        other->step(90);
        return other->scene().find("Crate")->position();
    };
    const glm::vec3 first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsTest, AFarJumpOfAFollowingColliderIsATeleport) {
    // A comet starting over jumps further than Box2D moves a body in one step.
    ASSERT_TRUE(load(R"({ "name": "Comet", "position": [0, 0], "components": [
        { "type": "CircleCollider", "radius": 0.5, "isTrigger": true } ] })"));
    game.step(3);
    game.object("Comet").setPosition({100.0f, 50.0f, 0.0f});
    game.step(2);
    const glm::vec2 c = get<platform::CircleCollider>("Comet").worldCentre();
    EXPECT_NEAR(c.x, 100.0f, 1e-3f);
    EXPECT_NEAR(c.y, 50.0f, 1e-3f);
}

TEST_F(PhysicsTest, ATurningPlanetFarFromEveryBodyIsStillWhereItsObjectsAreAndStopsOneThatComes) {
    // Nothing dynamic near: the planet and its piece are left unmoved by Box2D, yet queries see them
    // where their objects are, and a body flying in meets them there.
    ASSERT_TRUE(load(std::string(kTurningPlanet) + R"(, { "name": "Far", "position": [40, 0], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "CircleCollider", "radius": 0.25 } ] })"))
        << game.lastError();
    game.object("Crate").setActive(false);
    game.step(60);  // the planet turns 60 degrees
    const glm::vec2 piece = at("Piece");
    EXPECT_LT(glm::length(get<BoxCollider>("Piece").worldCentre() - piece), 0.15f);  // a step behind at most
    EXPECT_TRUE(world().overlapCircle(piece, 0.05f, platform::LayerMask::all()));
    EXPECT_FALSE(world().overlapCircle({0.0f, 3.25f}, 0.05f, platform::LayerMask::all()));  // where it was

    get<platform::Body>("Far").setVelocity({-20.0f, 0.0f});
    float nearest = 40.0f;
    for (int frame = 0; frame < 180; ++frame) {
        game.step(1);
        nearest = std::min(nearest, at("Far").x);
    }
    EXPECT_GT(nearest, 3.1f);  // stopped by the planet's surface (radius 3) plus its own 0.25
}
