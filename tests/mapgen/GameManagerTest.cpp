/*
 * Checks which pieces the endless mode puts on the planet. The tests go through startEndless,
 * which builds a new game, writes the saved keys and loads the scene; changeEndless then cleans
 * the map and requests the next piece, and visibleEndlessIndex reads back which one is shown. The
 * pool depends on the list length N and the stage level: N - 80 pieces at level 0, N - 60 at level
 * 1 and the whole list at level 4. The draws are random, so the tests check ranges and loose
 * counts over many requests, not an exact sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "mapgen/MapgenFixture.hpp"

namespace mapgen_test {
namespace {

using Names = std::vector<std::string>;

TEST_F(MapgenFixture, EndlessWithoutStageCounterDrawsOnlyFromTheFirstPool) {
    ASSERT_TRUE(startEndless(85, 0, /*writeCounter*/ false)) << game->lastError();
    EXPECT_TRUE(game->log.contains("Player prefs0"));
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        // The index is -1 when no piece or several are visible, so the assertion below also proves
        // that the change left exactly one piece on the planet.
        const int shown = visibleEndlessIndex();
        ASSERT_GE(shown, 0) << "request " << i;
        EXPECT_LT(shown, 5) << "request " << i;
        seen.insert(shown);
        changeEndless();
    }
    EXPECT_EQ(seen.size(), 5u);  // the whole pool takes part
}

TEST_F(MapgenFixture, EndlessWithEveryPlanetDrawsFromTheWholeListButStartsInTheFirstPool) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(startEndless(85, 4, true, seed)) << game->lastError();
        EXPECT_TRUE(game->log.contains("Player prefs4"));
        const int first = visibleEndlessIndex();
        ASSERT_GE(first, 0);
        EXPECT_LT(first, 5) << "seed " << seed;
    }
    // Goes on with the game of the last seed. With even draws 80 of the 85 pieces lie past the
    // first pool, about 37 of 40 requests, so the bound of 30 leaves room for chance.
    int late = 0;
    for (int i = 0; i < 40; ++i) {
        changeEndless();
        const int shown = visibleEndlessIndex();
        ASSERT_GE(shown, 0);
        late += shown >= 5;
    }
    EXPECT_GT(late, 30);
}

TEST_F(MapgenFixture, TheFiftiethPieceChangeCompletesTheQuestOnce) {
    ASSERT_TRUE(startEndless(85, 1)) << game->lastError();
    for (int i = 0; i < 49; ++i) changeEndless();
    EXPECT_FALSE(game->store->hasKey("CompleteQuest"));
    changeEndless();
    EXPECT_EQ(game->store->getInt("CompleteQuest"), 1);
    // Overwriting the 1 makes a second write visible: if any of the next 200 changes completed the
    // quest again, the value would no longer be 0.
    game->store->setInt("CompleteQuest", 0);
    for (int i = 0; i < 200; ++i) changeEndless();
    EXPECT_EQ(game->store->getInt("CompleteQuest"), 0) << "written again after the 50th change";
}

TEST_F(MapgenFixture, EndlessGoesOnDrawingPastTheEndOfTheList) {
    ASSERT_TRUE(startEndless(83, 0)) << game->lastError();  // a pool of three pieces
    std::set<int> late;
    for (int i = 1; i < 400; ++i) {
        changeEndless();
        const int shown = visibleEndlessIndex();
        ASSERT_GE(shown, 0) << "request " << i;
        ASSERT_LT(shown, 3) << "request " << i;
        // Counts from request 84 on, when there have been more requests than the list has entries;
        // the step keeps growing, yet the index must stay inside the pool of 83 - 80 = 3.
        if (i > 83) late.insert(shown);
    }
    EXPECT_EQ(late.size(), 3u) << "the whole pool still takes part";
    EXPECT_EQ(endless().step, 399);
    EXPECT_TRUE(game->log.contains("Map i:399"));
}

// The pool level is the larger of the stored one and the one the finished stages stand for.
TEST_F(MapgenFixture, ThePoolFollowsThePlanetsCompletedWhateverThePath) {
    struct Case {
        int stored;  // -100: absent
        int levelComplete;
        int level;
    };
    // In these rows LevelComplete 3 stands for level 1, 5 for level 3, and 6 and 7 for level 4,
    // while 0, 2 and 8 raise nothing: a stored -1 stays -1 beside a 0. So {1, 5} gives 3, and {4,
    // 3} keeps 4.
    const Case cases[] = {
        {-100, 7, 4}, {-100, 3, 1}, {1, 5, 3},    {4, 3, 4},
        {2, 0, 2},    {7, 3, 7},  // an out-of-range level stays as stored
        {-1, 0, -1},  {-1, 6, 4},   {-100, 8, 0}, {-100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / " << c.levelComplete);
        // Must be set before startEndless, which copies these keys into the store of the game it
        // creates.
        savedKeys = {{"LevelComplete", c.levelComplete}};
        ASSERT_TRUE(startEndless(85, c.stored, c.stored != -100)) << game->lastError();
        EXPECT_EQ(endless().stageCounter, c.level);
        EXPECT_TRUE(game->log.contains("Player prefs" + std::to_string(c.level)));
    }
    savedKeys = {{"LevelComplete", 7}};
    ASSERT_TRUE(startEndless(85, 0, false)) << game->lastError();
    int late = 0;
    for (int i = 0; i < 40; ++i) {
        changeEndless();
        // Indices 65 to 84 are the last twenty of the list. No counter is stored here, so
        // LevelComplete 7 alone has to widen the pool this far.
        late += visibleEndlessIndex() >= 65;
    }
    EXPECT_GT(late, 0) << "pieces of the last planet join the draw";
}

// A pool with no valid index: the start shows at most the first piece and every request is a fallback.
struct NoPoolCase {
    int templates;
    int stageCounter;
    bool firstShown;
};

class EndlessWithoutPool : public MapgenFixture, public ::testing::WithParamInterface<NoPoolCase> {};

TEST_P(EndlessWithoutPool, LevelEmptiesAfterTheFirstChange) {
    ASSERT_TRUE(startEndless(GetParam().templates, GetParam().stageCounter)) << game->lastError();
    // With 85 pieces the first one shows even though the level has no pool; where the count comes
    // out as zero or less, nothing shows from the start.
    EXPECT_EQ(visibleEndlessIndex() >= 0, GetParam().firstShown);
    for (int i = 0; i < 3; ++i) {
        changeEndless();
        // visiblePieces also reports the "Empty" object, so an empty list means that the fallback
        // does not bring up the empty map either.
        EXPECT_TRUE(visiblePieces().empty());
    }
    EXPECT_FALSE(game->log.contains("Map i:"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndlessWithoutPool,
                         ::testing::Values(NoPoolCase{85, 7, true},     // unknown planet count
                                           NoPoolCase{85, -1, true},    // below the table
                                           NoPoolCase{80, 0, false},    // N - 80 = 0
                                           NoPoolCase{30, 1, false}));  // N - 60 < 0

TEST_F(MapgenFixture, EndlessEmptyMapIsHiddenByTheNextRequest) {
    ASSERT_TRUE(startEndless(85, 0)) << game->lastError();
    endless().EmptyMap();
    // The list holds nothing but "Empty", so EmptyMap has also hidden the piece that was showing.
    EXPECT_EQ(visiblePieces(), Names{"Empty"});
    changeEndless();
    EXPECT_GE(visibleEndlessIndex(), 0);
    EXPECT_EQ(game->object("Empty").activeSelf(), false);
}

}  // namespace
}  // namespace mapgen_test
