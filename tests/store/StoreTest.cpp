/*
 * Checks the rules for reading and writing values through Store's public calls, running each test
 * once in memory and once on a file. The bool parameter picks the path given to the constructor,
 * and the test bodies are the same for both, so a difference between the two kinds shows up as a
 * failure under one name only. No test here reopens the file. The fixture builds a new store for
 * each run and fails the test if an error was logged.
 */
#include "platform/store/Store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "support/TempDir.hpp"

namespace {

using platform::Store;
using platform::StoreValue;

// The value rules hold the same for a store kept in memory and for one backed by a file.
class StoreRules : public ::testing::TestWithParam<bool> {
protected:
    StoreRules() {
        log.setEcho(false);
        log.setCapture(true);
        // An empty path gives a store kept in memory. The log is set up first, so errors from
        // opening the file are captured as well.
        store = std::make_unique<Store>(GetParam() ? dir / "save.db" : std::filesystem::path(), log);
    }
    // Runs before the members are destroyed, so the store is still open and errors from closing it
    // are not counted.
    ~StoreRules() override { EXPECT_EQ(errorLines(), 0); }

    int errorLines() const {
        int n = 0;
        // The comparison adds 1 for an error line and 0 for others.
        for (const auto& line : log.captured()) n += line.level == platform::LogLevel::Error;
        return n;
    }

    // Members are destroyed in reverse order, so the store closes first, while its log and folder
    // still exist. Keep it declared last.
    testing_support::TempDir dir;
    platform::Log log;
    std::unique_ptr<Store> store;
};

TEST_P(StoreRules, IsBackedByAFileOnlyWhenGivenOne) {
    EXPECT_EQ(store->persistent(), GetParam());
}

// With no second argument an absent key reads as 0, 0.f or an empty string; with one, it reads as
// that argument.
TEST_P(StoreRules, AbsentKeysReadAsTheAbsentValueOfEachType) {
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_EQ(store->getInt("coins", 42), 42);
    EXPECT_EQ(store->getInt("isSelected_1", 1), 1);
    EXPECT_EQ(store->getFloat("Music"), 0.f);
    EXPECT_EQ(store->getFloat("Music", 1.f), 1.f);
    EXPECT_EQ(store->getString("Language"), "");
    EXPECT_EQ(store->getString("Language", "Eng"), "Eng");
    EXPECT_FALSE(store->hasKey("coins"));  // reading never creates a key
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(StoreRules, WrittenValuesReadBack) {
    store->setInt("coins", 120);
    store->setFloat("Music", 0.25f);
    store->setString("Language", "Ru");
    EXPECT_TRUE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 120);
    // The fallback counts only for a missing key, so 7 is ignored.
    EXPECT_EQ(store->getInt("coins", 7), 120);
    EXPECT_EQ(store->getFloat("Music", 1.f), 0.25f);
    EXPECT_EQ(store->getString("Language", "Eng"), "Ru");

    store->setInt("coins", -5);
    // An empty string is a value like any other: the key stays, and the fallback is not used for
    // it.
    store->setString("Language", "");
    EXPECT_EQ(store->getInt("coins", 7), -5);
    EXPECT_TRUE(store->hasKey("Language"));
    EXPECT_EQ(store->getString("Language", "Eng"), "");
}

// Nothing is converted between types: the integer 3 read as a float gives the fallback 2.5, not
// 3.0, and a string of digits does not read as an integer.
TEST_P(StoreRules, ReadingWithAnotherTypeGivesTheAbsentValue) {
    store->setFloat("Music", 0.5f);
    store->setInt("SkinId", 3);
    store->setString("lastOpen", "638400000000000000");

    EXPECT_EQ(store->getInt("Music"), 0);
    EXPECT_EQ(store->getInt("Music", 9), 9);
    EXPECT_EQ(store->getString("Music", "x"), "x");
    EXPECT_EQ(store->getFloat("SkinId", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("SkinId"), "");
    EXPECT_EQ(store->getInt("lastOpen", -1), -1);
    EXPECT_EQ(store->getFloat("lastOpen"), 0.f);
    // The key still exists, whatever type it is read with.
    EXPECT_TRUE(store->hasKey("Music"));
    EXPECT_EQ(store->getFloat("Music"), 0.5f);
}

// A key holds one value of one type. As "k" goes from integer to string to float and back, a read
// with the previous type gives the fallback each time.
TEST_P(StoreRules, WritingANewTypeReplacesTheOldOne) {
    store->setInt("k", 4);
    store->setString("k", "four");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k"), "four");
    store->setFloat("k", 4.5f);
    EXPECT_EQ(store->getString("k", "gone"), "gone");
    EXPECT_EQ(store->getFloat("k"), 4.5f);
    store->setInt("k", 4);
    EXPECT_EQ(store->getFloat("k", -1.f), -1.f);
    EXPECT_EQ(store->getInt("k"), 4);
    // One entry after four writes, so no value is left behind under an earlier type.
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_P(StoreRules, KeysAreCaseSensitive) {
    store->setInt("coins", 1);
    store->setInt("Coins", 2);
    EXPECT_EQ(store->getInt("coins"), 1);
    EXPECT_EQ(store->getInt("Coins"), 2);
    EXPECT_FALSE(store->hasKey("COINS"));
    EXPECT_EQ(store->getInt("COINS", -1), -1);
    // Letter for letter, misspellings included.
    store->setInt("crystalls", 3);
    EXPECT_FALSE(store->hasKey("crystals"));
}

TEST_P(StoreRules, ExtremeValuesAreKeptExactly) {
    store->setInt("max", std::numeric_limits<int32_t>::max());
    store->setInt("min", std::numeric_limits<int32_t>::min());
    // The smallest positive float, which rounding or flushing to zero would lose.
    store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->setFloat("third", 1.f / 3.f);
    store->setFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("third"), 1.f / 3.f);
    EXPECT_EQ(store->getFloat("inf"), std::numeric_limits<float>::infinity());
}

TEST_P(StoreRules, EraseAllRemovesEveryKey) {
    store->setInt("coins", 10);
    store->setFloat("Music", 1.f);
    store->setString("Language", "Ru");
    store->eraseAll();
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_FALSE(store->hasKey("Music"));
    EXPECT_FALSE(store->hasKey("Language"));
    EXPECT_EQ(store->getInt("coins", 5), 5);
    EXPECT_TRUE(store->entries().empty());
    // Writers simply create their keys again.
    store->setInt("coins", 10);
    EXPECT_EQ(store->getInt("coins"), 10);
}

// The order is by byte, not by alphabet or number: "C" comes before "a", and "MustTakeReward10"
// before "MustTakeReward2" because '1' is less than '2'.
TEST_P(StoreRules, EntriesAreSortedByKey) {
    store->setInt("b", 2);
    store->setString("a", "x");
    store->setFloat("C", 1.5f);
    store->setInt("MustTakeReward10", 0);
    store->setInt("MustTakeReward2", 1);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], (std::pair<std::string, StoreValue>{"C", 1.5f}));
    EXPECT_EQ(entries[1], (std::pair<std::string, StoreValue>{"MustTakeReward10", 0}));
    EXPECT_EQ(entries[2], (std::pair<std::string, StoreValue>{"MustTakeReward2", 1}));
    EXPECT_EQ(entries[3], (std::pair<std::string, StoreValue>{"a", std::string("x")}));
    EXPECT_EQ(entries[4], (std::pair<std::string, StoreValue>{"b", 2}));
}

TEST_P(StoreRules, ReplaceAllMakesTheContentExactlyTheGivenEntries) {
    store->setInt("old", 1);
    // Already in key order, so it can be compared directly with entries().
    const std::vector<std::pair<std::string, StoreValue>> wanted = {
        {"Language", std::string("Ru")}, {"Music", 0.75f}, {"coins", 300}, {"empty", std::string()}};
    store->replaceAll(wanted);
    EXPECT_FALSE(store->hasKey("old"));
    EXPECT_EQ(store->entries(), wanted);

    // The same key twice in one call: the later pair wins, even with another type, and leaves one
    // entry.
    store->replaceAll({{"k", 1}, {"k", std::string("last wins")}});
    EXPECT_EQ(store->getString("k"), "last wins");
    EXPECT_EQ(store->entries().size(), 1u);

    // Giving a store its own entries back must change nothing.
    const auto before = store->entries();
    store->replaceAll(before);
    EXPECT_EQ(store->entries(), before);
}

// Covers a flush before any write, one with a change waiting, and one straight after with nothing
// new.
TEST_P(StoreRules, FlushIsHarmlessWhenNothingChanged) {
    store->flush();
    store->setInt("a", 1);
    store->flush();
    store->flush();
    EXPECT_EQ(store->getInt("a"), 1);
}

TEST_P(StoreRules, NaNIsKeptAsNaN) {
    store->setFloat("n", std::numeric_limits<float>::quiet_NaN());
    // NaN is not equal to itself, so EXPECT_EQ cannot be used. The fallback of 1 makes a missing
    // key fail.
    EXPECT_TRUE(std::isnan(store->getFloat("n", 1.f)));
}

// Bool() gives false and true, and the lambda turns them into readable suffixes, as in
// MemoryAndFile/StoreRules.NaNIsKeptAsNaN/File.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreRules, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

}  // namespace
