// Wearing the chosen skin: the two-piece character and the one-picture objects, read from "SkinId"
// on every frame.
#include <string>

#include "platform/render/SpriteRenderer.hpp"
#include "skins/SkinsFixture.hpp"
#include "state/Keys.hpp"

using namespace skins_test;

namespace {

// The position is the skin number, so the order matters: kNames[3] is "Zombi", and skin 3 must
// wear ZombiFace.svg and ZombiBody.svg. Both scene builders and the expected paths use this array.
const char* kNames[] = {"Brunk", "Ice",    "Ochki",   "Zombi",  "Ninja", "Swordman",
                        "King",  "Batman", "America", "Knopka", "Space", "Mask"};

// The run scenes' character: a body and a face renderer dressed by changeSpriteScin. The scene
// gives it the starting pictures of a skin no table entry has (the ring), so a kept picture shows.
std::string twoPieces() {
    // Each skin adds two fields named after it, such as "IceFace" and "IceBody". Every entry ends
    // in a comma, which stays valid JSON because "srFace" is always written after them.
    std::string pictures;
    for (const char* n : kNames) {
        const std::string name = n;
        pictures += quoted(name + "Face") + ": " + quoted("art/skins/" + name + "Face.svg") + ", ";
        pictures += quoted(name + "Body") + ": " + quoted("art/skins/" + name + "Body.svg") + ", ";
    }
    return R"({ "id": "face", "name": "Face", "components": [ { "type": "SpriteRenderer", "picture": "art/ring.svg" } ] },
              { "id": "body", "name": "Body", "components": [ { "type": "SpriteRenderer", "picture": "art/ring.svg" } ] },
              { "name": "Looks", "components": [ { "type": "changeSpriteScin", )" +
           pictures + R"("srFace": "#face", "srBody": "#body" } ] })";
}

// One-picture objects: an interface image with CharacterControllerSkins, a world picture with PLaySkin.
std::string onePicture() {
    // The list is built in kNames order, so entry 11 is Mask.svg, the picture expected for skin
    // 11. Both objects get the same list.
    const std::string sprites =
        "[ " + joined(0, 11, [](int i) { return quoted("art/skins/" + std::string(kNames[i]) + ".svg"); }) +
        " ]";
    // The "spriteRenderer" reference names an object and one of its components. The hero's leads
    // to an Image and the preview's to a SpriteRenderer, so one scene covers both kinds of
    // picture.
    return R"({ "id": "menuHero", "name": "MenuHero", "components": [ { "type": "Image", "picture": "art/ring.svg" },
                  { "type": "CharacterControllerSkins", "spriteRenderer": "#menuHero/Image", "sprites": )" +
           sprites + R"( } ] },
              { "id": "preview", "name": "Preview", "components": [ { "type": "SpriteRenderer", "picture": "art/ring.svg" },
                  { "type": "PLaySkin", "spriteRenderer": "#preview/SpriteRenderer", "sprites": )" +
           sprites + " } ] }";
}

class SkinAppearanceTest : public SkinsTest {
protected:
    // The component is dereferenced unchecked, so the named object must carry a SpriteRenderer; an
    // object with an Image goes through image() instead.
    std::string sprite(std::string_view name) {
        return game.object(name).get<platform::SpriteRenderer>()->picture.path;
    }
    std::string image(std::string_view name) {
        return game.object(name).get<platform::Image>()->picture.path;
    }
    // Face first, then body, with one space between; the expected strings depend on this order.
    std::string pieces() { return sprite("Face") + " " + sprite("Body"); }
};

}  // namespace

TEST_F(SkinAppearanceTest, TheTwoPiecesWearTheFaceAndBodyOfEverySkin) {
    load(twoPieces());
    EXPECT_EQ(pieces(), "art/ring.svg art/ring.svg") << "nothing happens before the first frame tick";
    game.step(1);
    EXPECT_EQ(pieces(), "art/skins/BrunkFace.svg art/skins/BrunkBody.svg") << "no SkinId is skin 0";
    // The scene is not loaded again inside the loop, so each pass shows that a changed number in
    // the store takes effect within a single step.
    for (int skin = 0; skin < 12; ++skin) {
        game.store->setInt(keys::SkinId, skin);
        game.step(1);
        const std::string name = kNames[skin];
        EXPECT_EQ(pieces(), "art/skins/" + name + "Face.svg art/skins/" + name + "Body.svg");
    }
}

TEST_F(SkinAppearanceTest, ANumberOutsideTheTableKeepsThePicturesWorn) {
    game.store->setInt(keys::SkinId, 3);
    load(twoPieces());
    game.step(1);
    EXPECT_EQ(pieces(), "art/skins/ZombiFace.svg art/skins/ZombiBody.svg");
    // The two values just outside the table: 12 is one past the last skin and -1 one below the
    // first.
    for (int bad : {12, -1}) {
        game.store->setInt(keys::SkinId, bad);
        game.step(2);
        EXPECT_EQ(pieces(), "art/skins/ZombiFace.svg art/skins/ZombiBody.svg") << bad;
    }
    game.store->setInt(keys::SkinId, 12);
    // A new load puts the ring back on both pieces. With 12 still stored nothing replaces it,
    // which shows that the pictures kept above were those already worn and not a fallback to some
    // skin.
    load(twoPieces());
    game.step(1);
    EXPECT_EQ(pieces(), "art/ring.svg art/ring.svg");
}

TEST_F(SkinAppearanceTest, OnePictureObjectsFollowTheChosenSkinInTheWorldAndTheInterface) {
    load(onePicture());
    game.step(1);
    EXPECT_EQ(image("MenuHero"), "art/skins/Brunk.svg");
    EXPECT_EQ(sprite("Preview"), "art/skins/Brunk.svg");
    // The last entry of the list, so the upper bound is tested from inside here and from outside
    // by 12 below.
    game.store->setInt(keys::SkinId, 11);
    game.step(1);
    EXPECT_EQ(image("MenuHero"), "art/skins/Mask.svg");
    EXPECT_EQ(sprite("Preview"), "art/skins/Mask.svg");
    // Mask is still worn from the step before, so a fallback to skin 0 would show up as Brunk.svg.
    for (int bad : {12, -1}) {
        game.store->setInt(keys::SkinId, bad);
        game.step(1);
        EXPECT_EQ(image("MenuHero"), "art/skins/Mask.svg") << bad;
        EXPECT_EQ(sprite("Preview"), "art/skins/Mask.svg") << bad;
    }
}

TEST_F(SkinAppearanceTest, AOnePictureSkinPointedAtSomethingElseSaysSoAndDrawsNothingNew) {
    // The reference does resolve, but to a Text control. The fault tested is therefore a component
    // of the wrong kind, not a missing one, and the log line must name the object that holds it.
    load(R"({ "id": "hero", "name": "Hero", "components": [ { "type": "Text" },
              { "type": "PLaySkin", "spriteRenderer": "#hero/Text", "sprites": ["art/skins/Ice.svg"] } ] })");
    game.step(2);
    EXPECT_TRUE(game.log.contains("\"Hero\": spriteRenderer is not a picture"));
}
