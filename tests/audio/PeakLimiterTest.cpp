// The limiter at the end of the mix: nothing over the ceiling, what is under it untouched, no
// sample lost or added, and the gain given back after a peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/PeakLimiter.hpp"

using platform::PeakLimiter;

namespace {

constexpr int kLookahead = 64;
constexpr float kRelease = 1300.0f;
constexpr float kCeiling = PeakLimiter::kMixCeiling;

std::vector<std::int16_t> limited(const std::vector<float>& in, size_t chunk) {
    PeakLimiter limiter(kCeiling, kLookahead, kRelease);
    std::vector<std::int16_t> out;
    for (size_t at = 0; at < in.size(); at += chunk)
        limiter.process(in.data() + at, std::min(chunk, in.size() - at), out);
    limiter.flush(out);
    return out;
}

int peak(const std::vector<std::int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

// A quiet bed with loud bursts: tones summed as coinciding sounds are, up to three times full scale.
std::vector<float> bursts(float loudness) {
    std::vector<float> s(22050);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / 22050.0f;
        s[i] = 0.3f * std::sin(6.2831853f * 220.0f * t);
        if (i % 5000 < 1500)
            s[i] += loudness * std::sin(6.2831853f * 880.0f * t) *
                    std::sin(3.14159f * static_cast<float>(i % 5000) / 1500.0f);
    }
    return s;
}

}  // namespace

TEST(PeakLimiterTest, NothingPassesTheCeilingAndNoSampleIsLostOrAdded) {
    const int ceiling = static_cast<int>(std::lround(kCeiling * 32767.0f));
    for (const float loudness : {0.7f, 1.5f, 3.0f}) {
        for (const size_t chunk : {size_t{1}, size_t{37}, size_t{4096}}) {
            SCOPED_TRACE(testing::Message() << loudness << " in chunks of " << chunk);
            const auto in = bursts(loudness);
            const auto out = limited(in, chunk);
            ASSERT_EQ(out.size(), in.size());
            EXPECT_LE(peak(out), ceiling);
            EXPECT_GE(peak(out), ceiling - 400) << "the loud parts stay loud";
        }
    }
    // A stream shorter than the look-ahead comes out whole on the flush.
    EXPECT_EQ(limited({0.5f, -0.5f, 0.25f}, 2), (std::vector<std::int16_t>{16384, -16384, 8192}));
}

TEST(PeakLimiterTest, QuietSoundPassesUntouchedAndTheGainComesBackAfterAPeak) {
    std::vector<float> in(8000);
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * std::sin(static_cast<float>(i) * 0.07f);
    for (size_t i = 3000; i < 3010; ++i) in[i] = 2.0f;  // one short, loud click
    const auto out = limited(in, 512);
    ASSERT_EQ(out.size(), in.size());
    auto expected = [&](size_t i) { return static_cast<int>(std::lround(in[i] * 32767.0f)); };
    for (size_t i = 0; i < 2900; ++i) ASSERT_EQ(out[i], expected(i)) << i;  // before the click
    for (size_t i = 3000 - kLookahead + 1; i < 3000; ++i)
        ASSERT_LT(std::abs(out[i]), std::abs(expected(i)) + 1);
    for (size_t i = 3000 + 8 * 1300; i < in.size(); ++i)
        ASSERT_NEAR(out[i], expected(i), 2) << i;  // given back
    EXPECT_LT(std::abs(out[3200]), std::abs(expected(3200)) + 1);
}
