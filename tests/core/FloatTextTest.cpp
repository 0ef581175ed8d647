/*
 * Checks that FloatText writes a float in few digits that read back to the same bits, and that
 * parsing accepts or refuses text as expected. The first test feeds random bit patterns through
 * shortest() and then parse(), with std::to_chars as the measure of length. The second runs a
 * table of texts through parse() alone.
 */
#include "platform/core/FloatText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

using platform::FloatText;

TEST(FloatTextTest, ShortestMatchesToCharsAndReadsBack) {
    // std::to_chars (the desktop's) is the oracle: as short, and the same float when read back.
    std::mt19937 bits(7);
    // About 1 pattern in 256 is infinite or NaN and is skipped, some 78 of 20000; the count proves
    // that the loop did test the rest.
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        uint32_t b = bits();
        float v;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) continue;
        char oracle[32];
        // to_chars writes no terminator, so one byte is held back for the zero added below.
        const auto printed = std::to_chars(oracle, oracle + sizeof oracle - 1, v);
        *printed.ptr = 0;
        const std::string text = FloatText::shortest(v);
        const std::optional<float> back = FloatText::parse(text);
        ASSERT_TRUE(back) << text;
        // Compares bits, since == would take -0 for 0.
        ASSERT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << text;
        // As few digits; printf's form may spell a whole number with an exponent ("1.8280849e+09"
        // where to_chars writes "1828084864").
        ASSERT_LE(text.size(), static_cast<size_t>(printed.ptr - oracle) + 4) << text << " vs " << oracle;
        ++checked;
    }
    EXPECT_GT(checked, 19000);
    EXPECT_EQ(FloatText::shortest(0.3f), "0.3");
    EXPECT_EQ(FloatText::shortest(-0.0f), "-0");
    EXPECT_EQ(FloatText::shortest(std::numeric_limits<float>::infinity()), "inf");
}

TEST(FloatTextTest, ParseTakesWhatFromCharsTakes) {
    struct Case {
        const char* text;
        std::optional<float> want;
    };
    const Case cases[] = {
        {"1.5", 1.5f},      {"-2.25", -2.25f}, {"1e5", 100000.0f}, {".5", 0.5f},   {"500", 500.0f},
        {"", std::nullopt}, {" 1.5", std::nullopt}, {"+1", std::nullopt}, {"1.5x", std::nullopt},
        {"0x1p3", std::nullopt}, {"1.5 ", std::nullopt}, {"coins", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatText::parse(c.text), c.want);
    }
    // NaN never equals itself, so it could not be a row in the table above.
    EXPECT_TRUE(std::isinf(*FloatText::parse("inf")));
    EXPECT_TRUE(std::isnan(*FloatText::parse("nan")));
}

}  // namespace
