// When progress stops reaching the save, the player is told on screen, once, in their language;
// the store keeps retrying, and the end of the session says in the log what was not saved.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/SaveNoticeSystem.hpp"
#include "platform/ui/Text.hpp"
#include "store/RawDb.hpp"
#include "support/TestGame.hpp"

using testing_support::TempDir;
using testing_support::TestGame;

TEST(SaveNoticeTest, APlayerWhoseProgressIsNotSavedIsToldOnceInTheirLanguage) {
    TempDir dir;
    const auto save = dir.path() / "save.db";
    TestGame game;
    auto store = std::make_unique<platform::Store>(save, game.log, platform::StoreOptions{.commits = false});
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{ORBIT_CONTENT_DIR}, game.registry,
                                                     *store, game.log);
    platform::SaveNoticeSystem notice;
    engine->addSystem(&notice);
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60.0);
    };
    const auto shown = [&] { return engine->scene()->find("SaveNotice") != nullptr; };
    ASSERT_TRUE(engine->startScene(0)) << engine->lastError();
    store->setString("Language", "Ru");
    step(30);
    EXPECT_FALSE(shown()) << "nothing to tell while the save is written";

    test::RawDb other(save);
    other.exec("BEGIN IMMEDIATE");  // every commit of the game fails from here on, as on a full disk
    store->setInt("progress", 2214);
    store->flush();
    EXPECT_TRUE(store->notSaving());
    step(2);
    ASSERT_TRUE(shown());
    auto* text = engine->scene()->find("SaveNoticeText");
    ASSERT_TRUE(text && text->get<platform::Text>());
    EXPECT_EQ(text->get<platform::Text>()->text, "Прогресс не сохраняется");
    step(6 * 60 + 2);
    EXPECT_FALSE(shown()) << "it goes after a few seconds";
    store->setInt("progress", 2215);
    store->flush();
    step(60);
    EXPECT_FALSE(shown()) << "once a session";

    other.exec("ROLLBACK");
    store->flush();
    EXPECT_FALSE(store->notSaving()) << "retried, and it works again";
    EXPECT_EQ(other.scalar("SELECT value FROM kv WHERE key = 'progress'"), "2215");

    // The session ends while the file is held again: the log says what never reached it.
    other.exec("BEGIN IMMEDIATE");
    store->setInt("later", 4);
    engine.reset();
    store.reset();
    other.exec("ROLLBACK");
    EXPECT_TRUE(game.log.contains("saved state: not saved to " + save.string() + ": later = 4"));
}
