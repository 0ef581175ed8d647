// The two carousels: the planet SwipeMenu (with its drag, keys and text) and SnapScrolling.
#include "menus/MenuFixture.hpp"
#include "menus/SnapScrolling.hpp"
#include "menus/SwipeMenu.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "state/Keys.hpp"

using platform::Input;
using platform::Key;

namespace {
// A SwipeMenu over `pages` children with a scroll bar, nothing else.
std::string swipeScene(int pages, float interval) {
    // Builds the comma-separated child list P0, P1 and so on; the separator goes before each entry
    // but the first, which keeps the JSON valid.
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::string(i ? ", " : "") + R"({ "name": "P)" + std::to_string(i) + R"(" })";
    return R"({ "objects": [ { "id": "bar", "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "ScrollBar" } ] },
      { "name": "Pages", "components": [ { "type": "SwipeMenu", "scrollbar": "#bar", "interval": )" +
           std::to_string(interval) + R"( } ], "children": [ )" + kids + " ] } ] }";
}
}  // namespace

class CarouselTest : public MenuFixture {
protected:
    // Both accessors look objects up by the names swipeScene gives them, so they are for tests
    // that have loaded that scene.
    SwipeMenu& swipe() { return *game.object("Pages").get<SwipeMenu>(); }
    platform::ScrollBar& bar() { return *game.object("Bar").get<platform::ScrollBar>(); }
};

// Six pages sit 1/5 apart on the bar, at 0, 0.2, 0.4 and so on. A release at 0.33 is nearest to
// 0.4, so the first frame moves the bar by a tenth of 0.07, to 0.337.
TEST_F(CarouselTest, AfterReleaseTheBarEasesTenPercentAFrameTowardThePageOfTheRelease) {
    ASSERT_TRUE(game.loadJson(swipeScene(6, 2.0f))) << game.lastError();
    swipe().scroll_pos = 0.33f;
    bar().setValue(0.33f);
    game.step(1);
    EXPECT_NEAR(bar().value, 0.33f + (0.4f - 0.33f) * 0.1f, 1e-5f);
    game.step(200);
    // After 200 more frames the remaining distance, cut by a tenth each time, is far below the
    // tolerance.
    EXPECT_NEAR(bar().value, 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(swipe().scroll_pos, 0.33f) << "only a held pointer moves scroll_pos";
    EXPECT_GT(game.object("P2").localScale.x, 1.19f);
    EXPECT_LT(game.object("P3").localScale.x, 0.81f);

    // While the pointer is held scroll_pos follows the bar and nothing eases.
    next([](Input& in) { in.pointerPress({10, 10}); });
    // No release has been fed, so the pointer is still held. Easing toward the page at 0.8 would
    // have moved the bar to 0.719.
    bar().setValue(0.71f);
    game.step(1);
    EXPECT_FLOAT_EQ(swipe().scroll_pos, 0.71f);
    EXPECT_FLOAT_EQ(bar().value, 0.71f);
}

// A page spacing of 1 / (pages - 1) does not exist for a single page, so the bar and the page's
// scale must stay as they were.
TEST_F(CarouselTest, OnePageIsNoCarousel) {
    ASSERT_TRUE(game.loadJson(swipeScene(1, 1.0f))) << game.lastError();
    bar().setValue(0.3f);
    game.step(30);
    EXPECT_FLOAT_EQ(bar().value, 0.3f);
    EXPECT_FLOAT_EQ(game.object("P0").localScale.x, 1.0f);
}

TEST_F(CarouselTest, ADragAcrossThePlanetsMovesOnePageAndTheTextFollows) {
    start(1, {{keys::LevelComplete, 3}});
    EXPECT_TRUE(shown("AboutEarth"));
    const platform::Rect r = game.object("PlanetCarousel").get<platform::RectTransform>()->drawnRect();
    const float y = r.center().y;
    next([&](Input& in) { in.pointerPress({r.pos.x + r.size.x * 0.85f, y}); });
    // The pointer crosses 70 percent of the carousel's width in 20 moves, one per frame, so the
    // drag is seen as steady movement and not as one jump.
    for (int i = 1; i <= 20; ++i) {
        const float x = r.pos.x + r.size.x * (0.85f - 0.7f * static_cast<float>(i) / 20.0f);
        next([&](Input& in) { in.pointerMove({x, y}); });
    }
    next([&](Input& in) { in.pointerRelease({r.pos.x + r.size.x * 0.15f, y}); });
    // Gives the bar time to ease onto the page after the release; the checks below depend on it
    // having settled.
    game.step(120);
    EXPECT_TRUE(shown("AboutMars"));
    EXPECT_FALSE(shown("AboutEarth"));
    EXPECT_NEAR(game.object("PlanetScrollBar").get<platform::ScrollBar>()->value, 0.2f, 0.01f);
    EXPECT_TRUE(tappable("PlayMars")) << "the centred page's button is in reach";
    EXPECT_FALSE(tappable("PlayEarth")) << "a page off the view is not";
    EXPECT_FALSE(tappable("PlayMoon"));
}

TEST_F(CarouselTest, WithTheFocusTheKeysPageTheCarouselAndEnterPlaysTheCentredPlanet) {
    start(1, {{keys::LevelComplete, 3}});
    // Tab is pressed until some view has the focus, with a cap of 12 so that a scene that never
    // gives it fails at the assert and does not loop forever.
    for (int i = 0; i < 12 && !ui.focusedView(); ++i) key(Key::Tab);
    ASSERT_NE(ui.focusedView(), nullptr) << "Tab reaches the carousel";
    key(Key::Right);
    EXPECT_NE(ui.focusedView(), nullptr) << "Right pages instead of moving the focus";
    game.step(120);
    EXPECT_TRUE(shown("AboutMars"));
    key(Key::Left);
    // The first Left returns from Mars to Earth, and the second has nowhere to go and must not
    // wrap round.
    key(Key::Left);  // stays at the first page
    game.step(120);
    EXPECT_TRUE(shown("AboutEarth"));
    key(Key::Right);
    // The page has to be centred before Enter, which plays the planet in the centre.
    game.step(60);
    key(Key::Return);
    EXPECT_TRUE(reach(4)) << "Enter plays Mars, open after Earth";
}

TEST_F(CarouselTest, SnapRowMakesItsPanelsInARowAndSnapsToTheNearestOnceTheDragIsOver) {
    ASSERT_TRUE(game.loadJson(
        R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "view", "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [1080, 400] },
          { "type": "ScrollView", "content": "#row", "vertical": false, "inertia": false, "movementType": "unrestricted" } ],
        "children": [ { "id": "row", "name": "Row", "components": [ { "type": "RectTransform", "sizeDelta": [300, 380] },
          { "type": "SnapScrolling", "panCount": 3, "panOffset": 60, "snapSpeed": 10, "scaleOffset": 4, "scaleSpeed": 8,
            "panPrefab": "@store_pack", "scrollRect": "#view/ScrollView" } ] } ] } ] } ] })"))
        << game.lastError();
    game.step(2);
    auto& snap = *game.object("Row").get<SnapScrolling>();
    auto& row = *game.object("Row").get<platform::RectTransform>();
    auto& view = *game.object("View").get<platform::ScrollView>();
    ASSERT_EQ(game.object("Row").childCount(), 3);
    // The positions are the row's x at which each panel is centred, so they run negative, one step
    // of 360 per panel.
    EXPECT_EQ(snap.panelPositions()[1], glm::vec2(-360, 0));
    EXPECT_EQ(snap.panelPositions()[2], glm::vec2(-720, 0));
    EXPECT_TRUE(game.object("Row").child(2)->findChild("Pack3")->activeSelf())
        << "each panel shows its own offer";
    EXPECT_FALSE(game.object("Row").child(2)->findChild("Pack1")->activeSelf());

    // While dragging nothing snaps and the inertia is on; after it the row eases to the nearest.
    snap.Scrolling(true);
    EXPECT_TRUE(view.inertia);
    // From -500 the nearest stop is -360, 140 away, against 220 to -720, so panel 1 is the one
    // expected after the drag.
    row.anchoredPosition.x = -500.0f;
    game.step(30);
    EXPECT_FLOAT_EQ(row.anchoredPosition.x, -500.0f);
    snap.Scrolling(false);
    game.step(120);
    EXPECT_NEAR(row.anchoredPosition.x, -360.0f, 1.0f);
    EXPECT_EQ(snap.selectedPanel(), 1);
    EXPECT_FALSE(view.inertia);
    // At the centre the distance nears 0, the quotient is clamped to 1, and 1 + 0.3 gives 1.3.
    EXPECT_NEAR(game.object("Row").child(1)->localScale.x, 1.3f, 0.01f) << "the centred panel grows";
    // A neighbour: clamp(scaleOffset x panOffset / distance, 0.5, 1) + 0.3.
    EXPECT_NEAR(game.object("Row").child(0)->localScale.x, 4.0f * 60.0f / 360.0f + 0.3f, 0.01f);
}
