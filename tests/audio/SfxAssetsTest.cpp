// The committed clips in assets/sfx/ and the music in assets/music/: present, Ogg Vorbis (the one
// format every target ships), mono, loadable, and small enough for a phone's download.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.hpp"
#include "platform/log/Log.hpp"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORBIT_CONTENT_DIR) / "assets";

// A committed Ogg file, loaded as mono; nothing logged.
std::shared_ptr<const platform::AudioClip> load(platform::AudioDevice& audio,
                                                const std::filesystem::path& file) {
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    char magic[4] = {};
    std::ifstream(file, std::ios::binary).read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic, sizeof magic), "OggS");
    auto clip = audio.clip(file.string());
    EXPECT_EQ(clip->channels(), 1);
    return clip;
}

class SfxAssets : public ::testing::Test {
protected:
    SfxAssets() {
        log.setEcho(false);
        log.setCapture(true);
        audio = platform::AudioDevice::open(log, true);
        log.clearCaptured();
    }
    platform::Log log;
    std::unique_ptr<platform::AudioDevice> audio;
};

}  // namespace

TEST_F(SfxAssets, EveryClipIsShortMonoAndLoads) {
    std::uintmax_t total = 0;
    for (const char* name : {"jump", "coin", "crystal", "hit", "death", "button", "revive", "complete",
                             "tick", "tick_last", "open", "close", "warn"}) {
        SCOPED_TRACE(name);
        const auto file = kAssets / "sfx" / (std::string(name) + ".ogg");
        const auto clip = load(*audio, file);
        ASSERT_FALSE(clip->empty());
        total += std::filesystem::file_size(file);
        EXPECT_LT(clip->seconds(), 1.5);
    }
    EXPECT_TRUE(log.captured().empty());
    EXPECT_LT(total, 256u * 1024u);
}

// A minute and more of music per mood, so a few minutes of play hear it come round only once or
// twice; at 22050 Hz and compressed, so both fit in well under a megabyte.
TEST_F(SfxAssets, EachMoodHasItsOwnLongMusic) {
    std::uintmax_t total = 0;
    for (const char* name : {"menu", "run"}) {
        SCOPED_TRACE(name);
        const auto file = kAssets / "music" / (std::string(name) + ".ogg");
        const auto clip = load(*audio, file);
        ASSERT_FALSE(clip->empty());
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_GE(clip->seconds(), 60.0);
        total += std::filesystem::file_size(file);
    }
    EXPECT_TRUE(log.captured().empty());
    EXPECT_LT(total, 1024u * 1024u);
}
