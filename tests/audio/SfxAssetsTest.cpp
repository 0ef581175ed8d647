// The committed clips in assets/sfx/ and the music in assets/music/: present, 16-bit PCM mono (the
// engine's format), loadable, and small enough to ship.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/log/Log.hpp"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORBIT_CONTENT_DIR) / "assets";

struct WavFormat {
    int format = 0, channels = 0, rate = 0, bits = 0;
};

std::uint32_t le(const std::string& s, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

// The "fmt " chunk, read straight from the file rather than through the loader that converts.
WavFormat readFormat(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return {};
    for (size_t at = 12; at + 8 <= s.size();) {
        const std::uint32_t size = le(s, at + 4, 4);
        if (s.compare(at, 4, "fmt ") == 0 && at + 24 <= s.size())
            return {static_cast<int>(le(s, at + 8, 2)), static_cast<int>(le(s, at + 10, 2)),
                    static_cast<int>(le(s, at + 12, 4)), static_cast<int>(le(s, at + 22, 2))};
        at += 8 + size + (size & 1u);
    }
    return {};
}

// A committed WAV file in the engine's format, loaded; nothing logged.
std::shared_ptr<const platform::AudioClip> load(platform::AudioDevice& audio,
                                                const std::filesystem::path& file) {
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    const WavFormat f = readFormat(file);
    EXPECT_EQ(f.format, 1);  // plain PCM
    EXPECT_EQ(f.bits, 16);
    EXPECT_EQ(f.channels, 1);
    return audio.clip(file.string());
}

}  // namespace

TEST(SfxAssets, EveryClipIsSixteenBitMonoShortAndLoads) {
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    auto audio = platform::AudioDevice::open(log, true);
    log.clearCaptured();

    std::uintmax_t total = 0;
    for (const char* name : {"jump", "coin", "crystal", "hit", "death", "button", "revive", "complete",
                             "tick", "tick_last", "open", "close", "warn"}) {
        SCOPED_TRACE(name);
        const auto file = kAssets / "sfx" / (std::string(name) + ".wav");
        const auto clip = load(*audio, file);
        ASSERT_FALSE(clip->empty());
        total += std::filesystem::file_size(file);
        EXPECT_LT(clip->seconds(), 1.5);
    }
    EXPECT_TRUE(log.captured().empty());
    EXPECT_LT(total, 1024u * 1024u);
}

// A minute and more of music per mood, so a few minutes of play hear it come round only once or
// twice; at 22050 Hz so it stays a few megabytes.
TEST(SfxAssets, EachMoodHasItsOwnLongMusic) {
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    auto audio = platform::AudioDevice::open(log, true);
    log.clearCaptured();
    for (const char* name : {"menu", "run"}) {
        SCOPED_TRACE(name);
        const auto file = kAssets / "music" / (std::string(name) + ".wav");
        const auto clip = load(*audio, file);
        ASSERT_FALSE(clip->empty());
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_GE(clip->seconds(), 60.0);
        EXPECT_LT(std::filesystem::file_size(file), 4608u * 1024u);
    }
    EXPECT_TRUE(log.captured().empty());
}
