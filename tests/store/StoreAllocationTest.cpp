// Reads and writes of a key that exists, holding an int or a float, must not allocate: the game does
// them many times per frame. Counted by replacing the global operator new for this test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/store/Store.hpp"
#include "support/TempDir.hpp"

namespace {
// Per thread, so the writer thread's own allocations are not counted against the main thread.
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// g++ takes the malloc in the replaced operator new for the library's own and warns at -O1 that the
// replaced delete frees it; the two are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using platform::Store;

TEST(StoreAllocation, ReadsAndWritesOfExistingNumbersDoNotAllocate) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    Store store(dir / "save.db", log);
    store.setInt("coins", 1);
    store.setFloat("Music", 1.f);
    store.setString("Language", "Eng");
    store.flush();  // the list of pending keys has room now, and keeps it

    long counted = 0;
    int32_t sum = 0;
    for (int i = 0; i < 1000; ++i) {
        const long before = allocations;
        store.setInt("coins", i);
        store.setFloat("Music", static_cast<float>(i));
        sum += store.getInt("coins");
        sum += static_cast<int32_t>(store.getFloat("Music"));
        sum += store.getInt("coins", 5) + store.getInt("missing", 5) + store.hasKey("Language");
        sum += store.getInt("Language", 1);  // another type reads absent, also without allocating
        counted += allocations - before;
        // A commit in between (it builds its batch on this thread, so it is not counted) must not
        // make the next writes allocate.
        if (i % 100 == 0) store.flush();
    }
    EXPECT_GT(sum, 0);
    EXPECT_EQ(counted, 0);
}

TEST(StoreAllocation, WritesWhileTheWriterThreadCommitsDoNotAllocate) {
    using namespace std::chrono_literals;
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    Store store(dir / "save.db", log, platform::StoreOptions{.commitInterval = 1ms});
    store.setInt("coins", 1);
    store.flush();
    const long before = allocations;
    int64_t sum = 0;
    for (int i = 0; i < 200000; ++i) {
        store.setInt("coins", i);
        sum += store.getInt("coins");
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_NE(sum, 0);
}

}  // namespace
