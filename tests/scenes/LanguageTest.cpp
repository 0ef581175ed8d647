// Every text a player can see follows "Language": each scene, with every panel of it opened, in
// English and in Russian. A text that reads the same in both must be marked so (SameInEveryLanguage:
// the game's name, symbols) or hold no letters (figures, prices).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "settings/SameInEveryLanguage.hpp"
#include "state/Keys.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

struct Seen {
    std::string text;
    bool marked = false;  // given the same in both languages on purpose
};

// A Cyrillic letter: UTF-8 lead byte 0xD0 or 0xD1.
bool hasCyrillic(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1) return true;
    return false;
}

// Latin or Cyrillic letters; arrows, crosses and figures are not words.
bool hasLetters(const std::string& s) {
    for (const char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return hasCyrillic(s);
}

std::string pathOf(const platform::SceneObject& o) {
    std::string path = o.name;
    for (const platform::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

void showAll(platform::SceneObject& o) {
    o.setActive(true);
    for (const auto& child : o.children()) showAll(*child);
}

// The texts of scene `index` in `language`, first as it opens, then with every object of its
// canvases shown (panels, pages, pop-ups), keyed by their place in the scene.
std::map<std::string, Seen> seen(int index, const char* language, bool firstRun) {
    testing_support::freshProcessCounters();
    TestGame game;
    game.store->setString(keys::Language, language);
    if (!firstRun) game.store->setInt(keys::InfoID, 1);
    std::map<std::string, Seen> out;
    if (!game.loadScene(index)) {
        ADD_FAILURE() << index << ": " << game.lastError();
        return out;
    }
    auto collect = [&](const std::string& pass) {
        std::map<std::string, int> repeats;
        for (platform::Text* t : game.scene().findAll<platform::Text>()) {
            if (!t->object().activeInHierarchy() || !hasLetters(t->text)) continue;
            std::string key = pathOf(t->object());
            key = pass + key + "#" + std::to_string(repeats[key]++);
            out[key] = {t->text, t->object().get<SameInEveryLanguage>() != nullptr};
        }
    };
    game.step(130);  // past a run's countdown
    collect("open: ");
    for (platform::Canvas* c : game.scene().findAll<platform::Canvas>()) showAll(c->object());
    game.step(3);
    collect("all: ");
    return out;
}

}  // namespace

TEST(LanguageTest, EveryVisibleTextOfEverySceneFollowsTheLanguage) {
    for (int index = 0; index < 8; ++index) {
        for (const bool firstRun : {false, true}) {
            if (firstRun && index != 0) continue;
            SCOPED_TRACE(testing::Message() << "scene " << index << (firstRun ? ", first run" : ""));
            const auto english = seen(index, "Eng", firstRun);
            const auto russian = seen(index, "Ru", firstRun);
            ASSERT_FALSE(english.empty());
            int compared = 0;
            for (const auto& [key, en] : english) {
                EXPECT_FALSE(hasCyrillic(en.text)) << key << " reads \"" << en.text << "\" in English";
                const auto ru = russian.find(key);
                if (ru == russian.end()) continue;
                ++compared;
                if (en.text == ru->second.text && !en.marked)
                    ADD_FAILURE() << key << " reads \"" << en.text << "\" in both languages";
            }
            EXPECT_GT(compared, 5);
        }
    }
}
