// The interface language: the buttons store it, every translated text follows on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "settings/LocalizationManager.hpp"
#include "state/Keys.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

const char* kScene = R"({ "objects": [
  { "name": "Lang", "components": [ { "type": "LocalizationManager" } ] },
  { "name": "Title", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "scene text" },
      { "type": "LocalizationTextsLang", "textEng": "Play", "textRu": "Играть" } ] },
  { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "x" },
      { "type": "LocalizationTextsLang", "textEng": "Back", "textRu": "Назад" } ] } ] })";

std::string shown(TestGame& game, std::string_view name) {
    return game.object(name).get<platform::Text>()->text;
}

}  // namespace

TEST(Localization, StoredLanguageChoosesTheWording) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        const char* expected;
    };
    // Exact, case-sensitive: any other value keeps the wording the scene set.
    for (const Case c : {Case{nullptr, "Play"}, Case{"Eng", "Play"}, Case{"Ru", "Играть"},
                         Case{"ru", "scene text"}, Case{"RU", "scene text"}, Case{"De", "scene text"}}) {
        TestGame game;
        if (c.stored) game.store->setString(keys::Language, c.stored);
        ASSERT_TRUE(game.loadJson(kScene)) << game.lastError();
        game.step();
        EXPECT_EQ(shown(game, "Title"), c.expected) << (c.stored ? c.stored : "(absent)");
    }
}

TEST(Localization, ButtonsSwitchEveryTextNextFrameAndHiddenOnesWhenShown) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene)) << game.lastError();
    game.step();
    auto& lang = *game.object("Lang").get<LocalizationManager>();

    lang.Ru();
    EXPECT_EQ(game.store->getString(keys::Language), "Ru");
    game.step();
    EXPECT_EQ(shown(game, "Title"), "Играть");

    game.object("Hidden").setActive(true);
    game.step();
    EXPECT_EQ(shown(game, "Hidden"), "Назад");

    // An unknown value leaves the last wording shown.
    game.store->setString(keys::Language, "Fr");
    game.step();
    EXPECT_EQ(shown(game, "Title"), "Играть");

    lang.Eng();
    game.step();
    EXPECT_EQ(shown(game, "Title"), "Play");
    EXPECT_EQ(shown(game, "Hidden"), "Back");
}

// Texts that code writes in English: shown in Russian while the player chose it, and back again;
// a text that is none of the known wordings is left as code wrote it.
TEST(Localization, CodeWrittenTextsFollowTheLanguage) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
      { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "Select" },
          { "type": "LocalizedCodeText", "eng": ["Select", "Selected"], "ru": ["Выбрать", "Выбран"] } ] } ] })"))
        << game.lastError();
    auto& label = *game.object("Label").get<platform::Text>();
    game.step();
    EXPECT_EQ(label.text, "Select");

    game.store->setString(keys::Language, "Ru");
    game.step();
    EXPECT_EQ(label.text, "Выбрать");
    label.text = "Selected";  // code writes English whatever the language
    game.step();
    EXPECT_EQ(label.text, "Выбран");
    label.text = "3ч 00м 00с ";
    game.step();
    EXPECT_EQ(label.text, "3ч 00м 00с ");

    label.text = "Выбран";
    game.store->setString(keys::Language, "Eng");
    game.step();
    EXPECT_EQ(label.text, "Selected");
}
