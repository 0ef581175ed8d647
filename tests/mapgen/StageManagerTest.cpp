/*
 * Follows a StageManager run from the first regular piece through the limit to the final piece,
 * and checks the objects, counters and log lines that change on the way. startStage loads the
 * scene and runs one frame, so the first piece is up before changeStage asks for the next. Regular
 * pieces live under one container and the final piece under another, and visiblePieces reads both.
 * The manager is reached through a static Instance slot, which must be live before stage() is
 * used.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "mapgen/MapgenFixture.hpp"
#include "platform/log/Log.hpp"

namespace mapgen_test {
namespace {

using Names = std::vector<std::string>;

// The limit of 3 is the last regular index shown: the start gives piece0, three changes give
// piece1 to piece3, and the fourth gives the final piece, so piece4 is never reached.
TEST_F(MapgenFixture, StageShowsPiecesUpToTheLimitThenTheFinalPiece) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    EXPECT_EQ(visiblePieces(), Names{"piece0"});
    EXPECT_EQ(game->log.count("5"), 1);  // the template count of record 0, logged by the generator

    for (int shown : {1, 2, 3}) {
        changeStage();
        EXPECT_EQ(visiblePieces(), Names{"piece" + std::to_string(shown)});
        EXPECT_TRUE(game->log.contains("Map i:" + std::to_string(shown)));
    }
    EXPECT_EQ(stage().counter, 2);
    EXPECT_EQ(game->log.count("Counter:2"), 1);

    changeStage();
    EXPECT_EQ(visiblePieces(), Names{"final"});
    EXPECT_EQ(stage().counter, 3);
    EXPECT_EQ(stage().step, 0);
    EXPECT_EQ(game->log.count("Golden:0"), 1);
    // This needs a match on the whole line, because "Map i:3" is in the log as well.
    EXPECT_EQ(game->log.count("3"), 1);
    EXPECT_EQ(game->log.count("5"), 2);  // the final phase logs record 0's count too
    EXPECT_FALSE(game->log.contains("Map i:4"));
}

TEST_F(MapgenFixture, RequestsAfterTheFinalPieceLeaveItAlone) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    for (int i = 0; i < 4; ++i) changeStage();
    ASSERT_EQ(visiblePieces(), Names{"final"});
    // The log size is taken once the final piece is up, so any line written by a late request or
    // by the extra frame shows as a difference.
    const size_t linesBefore = game->log.captured().size();
    for (int i = 0; i < 3; ++i) changeStage();
    game->step();
    EXPECT_EQ(visiblePieces(), Names{"final"});
    EXPECT_EQ(stage().counter, 3);
    EXPECT_EQ(game->log.captured().size(), linesBefore);
    // Each late request only added a hidden fallback copy of the first template.
    EXPECT_EQ(game->object("Regular").childCount(), 5 + 1 + 3);
}

TEST_F(MapgenFixture, BarIsShownDuringRegularPiecesAndHiddenWithTheRunUiAtTheFinal) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    EXPECT_TRUE(game->object("Bar").activeSelf());  // scene data starts it hidden
    for (int i = 0; i < 3; ++i) {
        changeStage();
        EXPECT_TRUE(game->object("Bar").activeSelf());
        EXPECT_TRUE(game->object("RunUi").activeSelf());
    }
    changeStage();
    EXPECT_FALSE(game->object("Bar").activeSelf());
    EXPECT_FALSE(game->object("RunUi").activeSelf());
}

TEST_F(MapgenFixture, EmptyMapReplacesTheLevelUntilTheNextRequest) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    changeStage();
    stage().EmptyMap();
    EXPECT_EQ(visiblePieces(), Names{"Empty"});
    changeStage();
    // Piece1 was up before EmptyMap, so getting piece2 shows that the empty map used up no step.
    EXPECT_EQ(visiblePieces(), Names{"piece2"});  // step and phase went on unchanged
}

TEST_F(MapgenFixture, EmptyMapAfterTheFinalKeepsTheFinalPieceBesideIt) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    for (int i = 0; i < 4; ++i) changeStage();
    stage().EmptyMap();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(visiblePieces(), (Names{"final", "Empty"}));
}

TEST_F(MapgenFixture, PiecesKeepTheirTemplatePlacementWhateverTheContainer) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    // Four changes reach the final phase; stage4 must hold its piece before front() is called
    // below.
    for (int i = 0; i < 4; ++i) changeStage();
    const auto& pieces = stage().stage1;
    ASSERT_EQ(pieces.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& piece = *pieces[static_cast<size_t>(i)];
        EXPECT_EQ(piece.parent()->name, "Regular");
        // These are world values. The planet is moved, turned by 30 degrees and scaled by 2, and
        // the container is turned by another 45, so a piece that took its parent's pose would miss
        // them all. Piece3, for example, must stand at x 3, y 4.5 with a turn of 30 and a scale of
        // 1.
        const glm::vec3 p = piece.position();
        EXPECT_NEAR(p.x, static_cast<float>(i), 1e-4f) << piece.name;
        EXPECT_NEAR(p.y, 4.5f, 1e-4f) << piece.name;
        EXPECT_NEAR(piece.eulerAngles().z, 10.0f * static_cast<float>(i), 1e-3f) << piece.name;
        EXPECT_NEAR(piece.lossyScale().x, 1.0f, 1e-4f) << piece.name;
    }
    const auto& golden = *stage().stage4.front();
    EXPECT_EQ(golden.parent()->name, "Finals");
    EXPECT_NEAR(golden.position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(golden.position().y, 5.0f, 1e-4f);
}

// Three templates end at index 2, so a limit of 5 is never met: after piece2 the requests find no
// piece, the counter stays at 1 and no final piece is created.
TEST_F(MapgenFixture, LimitAtOrPastTheListEndLeavesTheLevelEmptyAndNeverReachesTheFinal) {
    ASSERT_TRUE(startStage(3, "[5]")) << game->lastError();
    changeStage();
    changeStage();
    EXPECT_EQ(visiblePieces(), Names{"piece2"});
    for (int i = 0; i < 4; ++i) {
        changeStage();
        EXPECT_TRUE(visiblePieces().empty());
    }
    EXPECT_EQ(stage().counter, 1);
    EXPECT_TRUE(stage().stage4.empty());
}

TEST_F(MapgenFixture, NoLimitShowsEveryRegularPieceBeforeTheFinal) {
    ASSERT_TRUE(startStage(3, "[]")) << game->lastError();
    changeStage();
    changeStage();
    EXPECT_EQ(visiblePieces(), Names{"piece2"});
    changeStage();
    EXPECT_EQ(visiblePieces(), Names{"final"});
}

TEST_F(MapgenFixture, EmptySlotsLogTheErrorLineAndGiveNothing) {
    game = std::make_unique<testing_support::TestGame>(content.path());
    ASSERT_EQ(StageManager::Instance.get(), nullptr);
    EXPECT_EQ(StageManager::getInstance(game->log), nullptr);
    EXPECT_EQ(GameManager::getInstance(game->log), nullptr);
    // One line from each of the two getInstance calls, as both classes log the same text.
    EXPECT_EQ(game->log.count("The GameManager is equal Null"), 2);
    for (const auto& line : game->log.captured()) {
        if (line.text == "The GameManager is equal Null") {
            EXPECT_EQ(line.level, platform::LogLevel::Error);
        }
    }
}

TEST_F(MapgenFixture, LiveSlotIsReturnedWithoutALogLine) {
    ASSERT_TRUE(startStage(5)) << game->lastError();
    EXPECT_EQ(StageManager::getInstance(game->log), &stage());
    EXPECT_FALSE(game->log.contains("The GameManager is equal Null"));
    game.reset();  // the scene and its manager are gone: the slot reads empty again
    // The slot is read directly because getInstance would need the log, which went away with the
    // game.
    EXPECT_EQ(StageManager::Instance.get(), nullptr);
}

}  // namespace
}  // namespace mapgen_test
