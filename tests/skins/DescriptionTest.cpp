// The shop's description panel shows the name and description of the selector's skin only.
#include <string>

#include "skins/SkinShopSelector.hpp"
#include "skins/SkinsFixture.hpp"
#include "state/Keys.hpp"

using namespace skins_test;

namespace {

// Twelve name and twelve description objects, all visible as the scene gives them, and a selector.
std::string panel() {
    // joined includes both ends, so 0 to 11 gives twelve pairs. The id equals the name, so the
    // lists below can refer to "#name3" while the test looks up "name3".
    const std::string objects = joined(0, 11, [](int i) {
        return plain("name" + std::to_string(i)) + ", " + plain("desc" + std::to_string(i));
    });
    // The position in each list is the skin number: entry 7 points at name7 and desc7.
    auto list = [](const std::string& prefix) {
        return "[ " + joined(0, 11, [&](int i) { return quoted("#" + prefix + std::to_string(i)); }) + " ]";
    };
    return objects + R"(, { "id": "shop", "name": "Shop", "components": [ { "type": "SkinShopSelector" } ] },
             { "name": "Panel", "components": [ { "type": "Description", "Skin": "#shop", "Names": )" +
           list("name") + R"(, "Descs": )" + list("desc") + " } ] }";
}

class DescriptionTest : public SkinsTest {
protected:
    // Skin numbers whose name and description are visible, e.g. "7/7".
    std::string shown() {
        // The whole table is scanned, so a leftover shows up too: "0,7/7" would mean that name 0
        // was not hidden. With nothing visible the result is "/".
        std::string names, descs;
        for (int i = 0; i < 12; ++i) {
            if (visible("name" + std::to_string(i))) names += (names.empty() ? "" : ",") + std::to_string(i);
            if (visible("desc" + std::to_string(i))) descs += (descs.empty() ? "" : ",") + std::to_string(i);
        }
        return names + "/" + descs;
    }
    SkinShopSelector& selector() { return *game.object("Shop").get<SkinShopSelector>(); }
};

}  // namespace

TEST_F(DescriptionTest, TheStoredSkinIsDescribedFromTheFirstFrame) {
    // -1 stands for no stored key at all, which must give skin 0.
    for (int skin : {-1, 7}) {
        SCOPED_TRACE(skin);
        game.store->eraseAll();
        if (skin >= 0) game.store->setInt(keys::SkinId, skin);
        load(panel());
        game.step(1);
        EXPECT_EQ(shown(), skin < 0 ? "0/0" : "7/7");
        EXPECT_EQ(selector().skinId, skin < 0 ? 0 : 7);
    }
}

TEST_F(DescriptionTest, AChoiceIsDescribedOnTheNextFrame) {
    load(panel());
    game.step(1);
    // Buttons count from one and skins from zero, so button 3 picks skin 2. The panel follows only
    // when a frame runs.
    selector().BtnSelector_3();
    EXPECT_EQ(shown(), "0/0");
    game.step(1);
    EXPECT_EQ(shown(), "2/2");
}

TEST_F(DescriptionTest, ASkinNumberOutsideTheTableShowsTheFirstSkinsPair) {
    // 12 is the first number past the twelve entries.
    for (int stored : {12, -1, 40}) {
        SCOPED_TRACE(stored);
        game.store->setInt(keys::SkinId, stored);
        load(panel());
        game.step(1);
        EXPECT_EQ(shown(), "0/0");
    }
    game.store->setInt(keys::SkinId, 5);
    load(panel());
    game.step(1);
    EXPECT_EQ(shown(), "5/5");
    // Set in a running scene, so the range check has to hold on each frame, not just at load.
    selector().skinId = 12;
    game.step(1);
    EXPECT_EQ(shown(), "0/0");
}
