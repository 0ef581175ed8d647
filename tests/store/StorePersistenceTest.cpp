/*
 * Checks what a Store leaves in its database file, using a real file in a temporary folder. The
 * usual path is to write through one Store, let its scope end so that it closes, then open a
 * second Store on the same path and compare what it reads. Where the moment of writing matters, a
 * separate raw connection reads the kv table while the Store is still open. The shared fixture
 * supplies the folder and the log.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/store/Store.hpp"
#include "store/RawDb.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace std::chrono_literals;
using platform::Store;
using platform::StoreOptions;
using platform::StoreValue;

class StorePersistence : public ::testing::Test {
protected:
    StorePersistence() {
        log.setEcho(false);
        log.setCapture(true);
    }
    // Runs after the test body has ended and its local stores have closed, so an error logged
    // while closing also fails the test.
    ~StorePersistence() override {
        for (const auto& line : log.captured())
            EXPECT_NE(line.level, platform::LogLevel::Error) << "unexpected error: " << line.text;
    }

    std::filesystem::path file() const { return dir / "save.db"; }

    testing_support::TempDir dir;
    platform::Log log;
    // Only flush() and closing write the file: the tests decide when the disk sees anything.
    const StoreOptions manual{.commits = false};
};

const std::string kUnicode = "Привет, 世界! 🚀 ñ";

TEST_F(StorePersistence, ValuesOfEveryTypeSurviveCloseAndReopen) {
    {
        Store store(file(), log);
        ASSERT_TRUE(store.persistent());
        store.setInt("coins", 1234);
        store.setInt("negative", -42);
        store.setInt("zero", 0);
        store.setInt("max", std::numeric_limits<int32_t>::max());
        store.setInt("min", std::numeric_limits<int32_t>::min());
        store.setFloat("Music", 0.3f);
        store.setFloat("negativeFloat", -1.f / 7.f);
        store.setFloat("zeroFloat", 0.f);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setString("Language", "Ru");
        store.setString("empty", "");
        store.setString("unicode", kUnicode);
        store.setString("lastOpen", "638400000000000000");
    }
    Store store(file(), log);
    EXPECT_EQ(store.getInt("coins"), 1234);
    EXPECT_EQ(store.getInt("negative"), -42);
    // A stored zero and an absent key are easy to confuse, so presence is checked and the read
    // passes a fallback of 5: getting 0 proves the key was found. zeroFloat and empty are checked
    // the same way.
    EXPECT_TRUE(store.hasKey("zero"));
    EXPECT_EQ(store.getInt("zero", 5), 0);
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.getFloat("Music"), 0.3f);
    EXPECT_EQ(store.getFloat("negativeFloat"), -1.f / 7.f);
    EXPECT_TRUE(store.hasKey("zeroFloat"));
    EXPECT_EQ(store.getFloat("zeroFloat", 2.f), 0.f);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getString("Language"), "Ru");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "absent"), "");
    EXPECT_EQ(store.getString("unicode"), kUnicode);
    EXPECT_EQ(store.getString("lastOpen"), "638400000000000000");
    // Types survive too: a float key still reads absent as an integer.
    EXPECT_EQ(store.getInt("Music", -1), -1);
    EXPECT_EQ(store.getFloat("coins", -1.f), -1.f);
    EXPECT_EQ(store.entries().size(), 13u);
}

TEST_F(StorePersistence, OverwritesAndTypeChangesSurviveReopen) {
    {
        Store store(file(), log, manual);
        store.setInt("k", 1);
        store.setString("s", "first");
        store.flush();
        store.setFloat("k", 2.5f);
        store.setString("s", "second");
        // This is the second write to s since the last flush, and it changes the type: the file
        // must end up with the integer 7.
        store.setInt("s", 7);
        store.setInt("same", 3);
        store.flush();
        store.setInt("same", 3);
    }
    Store store(file(), log);
    EXPECT_EQ(store.getFloat("k"), 2.5f);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getInt("s"), 7);
    EXPECT_EQ(store.getString("s", "absent"), "absent");
    EXPECT_EQ(store.getInt("same"), 3);
}

TEST_F(StorePersistence, KeysDifferingOnlyInCaseAreSeparateRowsOnDisk) {
    {
        Store store(file(), log);
        store.setInt("coins", 1);
        store.setInt("Coins", 2);
    }
    Store store(file(), log);
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_EQ(store.getInt("Coins"), 2);
    // Counting rows directly shows that the file itself holds two keys, which a unique key column
    // that ignored case could not.
    EXPECT_EQ(test::RawDb(file()).scalar("SELECT count(*) FROM kv"), "2");
}

TEST_F(StorePersistence, EraseAllPersistsAfterReopen) {
    {
        Store store(file(), log, manual);
        for (int i = 0; i < 25; ++i) store.setInt("MustTakeReward" + std::to_string(i), i % 2);
        store.setString("Language", "Ru");
        store.flush();
        // Wipes 26 keys that are already on disk. Neither the wipe nor the coins write after it is
        // flushed here, so closing has to apply both in that order: the other way round would
        // delete coins too.
        store.eraseAll();
        store.setInt("coins", 9);  // written after the reset: must stay
    }
    Store store(file(), log);
    EXPECT_FALSE(store.hasKey("MustTakeReward0"));
    EXPECT_FALSE(store.hasKey("Language"));
    EXPECT_EQ(store.getInt("coins"), 9);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(StorePersistence, EraseAllWithNothingWrittenAfterLeavesAnEmptyFile) {
    {
        Store store(file(), log, manual);
        store.setInt("a", 1);
        store.flush();
        store.eraseAll();
        store.flush();
        // Reads the file while the store is still open, so the empty table comes from the flush
        // and not from closing.
        EXPECT_EQ(test::RawDb(file()).scalar("SELECT count(*) FROM kv"), "0");
    }
    Store store(file(), log);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(StorePersistence, FlushMakesTheDataVisibleToAnotherConnection) {
    Store store(file(), log, manual);
    store.setInt("coins", 77);
    store.setFloat("Music", 0.5f);
    store.setString("Language", "Ru");

    // Opened before the flush and kept open: the same connection must first see an empty table and
    // then the three committed rows.
    test::RawDb raw(file());
    // Background commits are off, so nothing has reached the file yet.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM kv"), "0");

    store.flush();
    const auto rows = raw.query("SELECT key, type, typeof(value), value FROM kv ORDER BY key");
    ASSERT_EQ(rows.size(), 3u);
    // The type column is 0 for an integer, 1 for a float and 2 for a string. Capitals sort before
    // small letters, which puts coins last.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Language", "2", "text", "Ru"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Music", "1", "real", "0.5"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"coins", "0", "integer", "77"}));
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(StorePersistence, FloatsAreStoredAsAPersonWouldWriteThemAndReadBackExactly) {
    // 3.4028235e38 is the largest finite float and 1e-45f gives the smallest subnormal. 16777217
    // (2^24 + 1) has no float of its own and is already rounded to 16777216 before the store sees
    // it.
    const std::vector<float> values = {0.3f,          0.1f,   1.f / 3.f, -2.75f, 1e-30f,
                                       3.4028235e38f, 1e-45f, 0.f,       -0.f,   16777217.f};
    // Built with append: g++ 12 at -O3 warns falsely (-Wrestrict) on "f" + std::to_string(i) here.
    const auto key = [](size_t i) { return std::string("f").append(std::to_string(i)); };
    {
        Store store(file(), log, manual);
        for (size_t i = 0; i < values.size(); ++i) store.setFloat(key(i), values[i]);
        store.flush();
        test::RawDb raw(file());
        // 0.3f widened to double is about 0.300000012, so reading 0.3 shows that the short decimal
        // was stored, not the widened value.
        EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'f0'"), "0.3");
        EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'f1'"), "0.1");
        EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'f3'"), "-2.75");
    }
    Store store(file(), log);
    for (size_t i = 0; i < values.size(); ++i) {
        const float back = store.getFloat(key(i), 42.f);
        // Compares bits because -0.f == 0.f: a lost sign would pass an ordinary comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << values[i];
    }
}

TEST_F(StorePersistence, TheWriterThreadCommitsWithoutAFlush) {
    Store store(file(), log, StoreOptions{.commitInterval = 5ms});
    store.setInt("Jumps", 500);
    test::RawDb raw(file());
    // Poll for the commit with a generous limit; only its eventual arrival is asserted, not its timing.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Ends on either the row or the deadline; the check below then decides, and on a timeout shows
    // what the query returned.
    while (raw.scalar("SELECT count(*) FROM kv WHERE key = 'Jumps' AND value = 500") != "1" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'Jumps'"), "500");
}

TEST_F(StorePersistence, CommitsCanBeSwitchedOffAndOn) {
    Store store(file(), log, StoreOptions{.commitInterval = 5ms});
    store.setCommitsEnabled(false);
    // Give a running writer the chance to finish a commit it may have started before the switch.
    store.flush();
    store.setInt("bench", 1);
    // Ten commit intervals of 5 ms: a writer that ignored the switch would have had time to commit
    // bench.
    std::this_thread::sleep_for(50ms);
    test::RawDb raw(file());
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM kv"), "0");
    // No key is set after this, so the write made while commits were off must have stayed pending
    // and go out now.
    store.setCommitsEnabled(true);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (raw.scalar("SELECT count(*) FROM kv") != "1" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'bench'"), "1");
}

TEST_F(StorePersistence, ManyKeysAreWrittenInOneFlush) {
    {
        Store store(file(), log, manual);
        for (int i = 0; i < 10000; ++i) store.setInt("key" + std::to_string(i), i * 3);
        store.flush();
        EXPECT_EQ(test::RawDb(file()).scalar("SELECT count(*) FROM kv"), "10000");
    }
    Store store(file(), log);
    ASSERT_EQ(store.entries().size(), 10000u);
    for (int i = 0; i < 10000; i += 997) EXPECT_EQ(store.getInt("key" + std::to_string(i)), i * 3);
}

TEST_F(StorePersistence, ReplaceAllRoundTripsThroughTheFile) {
    // Listed in key order because the comparison with entries() below depends on the order of
    // elements.
    const std::vector<std::pair<std::string, StoreValue>> saved = {
        {"Language", std::string("Ru")}, {"Music", 0.625f}, {"SkinId", 4}, {"unicode", kUnicode}};
    std::vector<std::pair<std::string, StoreValue>> dumped;
    {
        Store store(file(), log);
        // Flushed first so that a row exists on disk; replaceAll has to remove it from the file as
        // well, or the reopened store would show a fifth entry.
        store.setInt("stale", 1);
        store.flush();
        store.replaceAll(saved);
        dumped = store.entries();
    }
    EXPECT_EQ(dumped, saved);
    Store store(file(), log);
    EXPECT_EQ(store.entries(), saved);
}

TEST_F(StorePersistence, AMissingDataFolderIsCreated) {
    const auto nested = dir / "a" / "b" / "save.db";
    {
        Store store(nested, log);
        EXPECT_TRUE(store.persistent());
        store.setInt("x", 1);
    }
    Store store(nested, log);
    EXPECT_EQ(store.getInt("x"), 1);
}

}  // namespace
