// Local ticks: the calendar arithmetic, the --now text, and the clock that runs with game time.
#include <gtest/gtest.h>

#include "platform/services/LocalTime.hpp"
#include "platform/services/SteppedClock.hpp"

using platform::LocalTime;

TEST(LocalTimeTest, TicksCountFromTheYearOneAndRoundTripThroughText) {
    EXPECT_EQ(LocalTime::fromCivil(1, 1, 1, 0, 0, 0), 0u);
    // The well-known tick count of the first moment of the year 2000.
    EXPECT_EQ(LocalTime::fromCivil(2000, 1, 1, 0, 0, 0), 630'822'816'000'000'000ull);
    EXPECT_EQ(LocalTime::fromCivil(2026, 6, 1, 15, 0, 0) - LocalTime::fromCivil(2026, 6, 1, 12, 0, 0),
              3ull * 3600 * LocalTime::ticksPerSecond);
    for (const char* text :
         {"0001-01-01T00:00:00", "2024-02-29T23:59:59", "2026-06-01T12:00:00", "9999-12-31T23:59:59"})
        EXPECT_EQ(LocalTime::toIso(LocalTime::parseIso(text).value()), text);
    // Sub-second ticks are dropped from the text, not rounded up.
    EXPECT_EQ(LocalTime::toIso(LocalTime::fromCivil(2026, 6, 1, 12, 0, 0) + LocalTime::ticksPerSecond - 1),
              "2026-06-01T12:00:00");
}

TEST(LocalTimeTest, OnlyAWholeValidMomentParses) {
    for (const char* bad :
         {"", "2026-06-01", "2026-06-01 12:00:00", "2026-06-01T12:00:00Z", "2026-13-01T12:00:00",
          "2023-02-29T12:00:00", "2026-06-31T12:00:00", "2026-06-01T24:00:00", "0000-01-01T00:00:00",
          "2026-06-01T12:60:00", "2026-06-01T12:00:6x", "+026-06-01T12:00:00"})
        EXPECT_FALSE(LocalTime::parseIso(bad)) << bad;
}

TEST(LocalTimeTest, TheSteppedClockAddsUpSixtiethsExactly) {
    const uint64_t start = LocalTime::fromCivil(2026, 6, 1, 12, 0, 0);
    platform::SteppedClock clock(start);
    for (int i = 0; i < 60 * 60; ++i) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), start + 60 * LocalTime::ticksPerSecond);
    clock.advance(-5.0);
    EXPECT_EQ(clock.now(), start + 60 * LocalTime::ticksPerSecond);
}
