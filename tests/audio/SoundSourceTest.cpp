// SoundSource on a headless engine with the silent device attached: frames advance the sound, so
// a 0.15 s clip (jump.ogg) ends after its 9th frame of 1/60 s.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundSource.hpp"
#include "support/TestGame.hpp"

using platform::AudioDevice;
using platform::SoundSource;
using testing_support::TestGame;

namespace {

// A new fixture, with its own engine and silent device, is built for each TEST_F. The log is
// cleared once the device is open, so a test counts only the messages that it causes itself.
class SoundSourceTest : public ::testing::Test {
protected:
    SoundSourceTest() : audio(&AudioDevice::install(*game.engine, AudioDevice::open(game.log, true))) {
        game.log.clearCaptured();
    }

    // A scene with one object "Src" holding a SoundSource with these fields (JSON members).
    SoundSource& load(const std::string& fields, bool active = true) {
        // The text in fields follows a comma, so it must hold at least one JSON member, with no
        // comma at either end.
        const std::string json = R"({ "objects": [ { "name": "Src", "active": )" +
                                 std::string(active ? "true" : "false") +
                                 R"(, "components": [ { "type": "SoundSource", )" + fields + " } ] } ] }";
        // ASSERT macros return void and cannot be used in a function that returns a reference. A
        // throw ends the test, and gtest reports its message as the failure.
        if (!game.loadJson(json)) throw std::runtime_error(game.lastError());
        return *game.object("Src").get<SoundSource>();
    }

    // Must stay declared before audio: members are built in declaration order, and audio's
    // initializer uses game.engine and game.log.
    TestGame game;
    AudioDevice* audio;  // owned by game's engine
};

const char* kJump = R"("clip": "sfx/jump.ogg")";

}  // namespace

TEST_F(SoundSourceTest, PlayRunsToTheEndAndStopCutsItShort) {
    SoundSource& src = load(kJump);
    EXPECT_FALSE(src.isPlaying());
    src.play();
    EXPECT_TRUE(src.isPlaying());
    // 8 frames are 0.133 s of the 0.15 s clip; the 2 after them bring it to 0.167 s, past the end.
    game.step(8);
    EXPECT_TRUE(src.isPlaying());
    game.step(2);
    EXPECT_FALSE(src.isPlaying());

    src.play();
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(audio->playingCount(), 0);

    src.loop = true;
    src.play();
    // 60 frames are 1 s, over six lengths of the clip, so only looping can keep it playing.
    game.step(60);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_TRUE(game.log.captured().empty());
}

TEST_F(SoundSourceTest, PlayRestartsWhileOneShotsLayer) {
    SoundSource& src = load(kJump);
    src.play();
    src.play();
    EXPECT_EQ(audio->playingCount(), 1);

    src.playOneShot();
    src.playOneShot();
    // The one sound left by the two play() calls plus two one-shots makes 3. The stop() below ends
    // the one-shots as well.
    EXPECT_EQ(audio->playingCount(), 3);
    src.stop();
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_FALSE(src.isPlaying());

    // Another clip (0.39 s) outlasts the source's own: the source plays while either does.
    src.play();
    src.playOneShot(
        platform::AssetPath{"sfx/coin.ogg", std::string(ORBIT_CONTENT_DIR) + "/assets/sfx/coin.ogg"});
    // 0.2 s in, the 0.15 s clip has ended and the 0.39 s one has not, so the count of 1 is the
    // one-shot. The next 15 frames reach 0.45 s, past both.
    game.step(12);
    EXPECT_EQ(audio->playingCount(), 1);
    EXPECT_TRUE(src.isPlaying());
    game.step(15);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(SoundSourceTest, PlayOnShowAndHidingStopsOnlyLoops) {
    // Loaded inactive, so playOnShow has nothing to act on until setActive(true).
    SoundSource& music =
        load(R"("clip": "music/run.ogg", "loop": true, "playOnShow": true, "music": true)", false);
    EXPECT_FALSE(music.isPlaying());
    music.object().setActive(true);
    EXPECT_TRUE(music.isPlaying());
    game.step(30);
    EXPECT_TRUE(music.isPlaying());
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.object().setActive(true);
    EXPECT_TRUE(music.isPlaying());

    // Shown from the start: plays as the scene goes live. A one-shot sound outlives the hide.
    SoundSource& fx = load(std::string(kJump) + R"(, "playOnShow": true)");
    EXPECT_TRUE(fx.isPlaying());
    fx.object().setActive(false);
    EXPECT_TRUE(fx.isPlaying());

    // Shown again, not first: silent as the scene goes live, heard on every later show.
    SoundSource& again = load(std::string(kJump) + R"(, "playOnReshow": true)");
    EXPECT_FALSE(again.isPlaying());
    // No frame is stepped from here to the check, so the sound heard can only come from this hide
    // and show.
    again.object().setActive(false);
    again.object().setActive(true);
    EXPECT_TRUE(again.isPlaying());
}

TEST_F(SoundSourceTest, RemovalAndSceneEndStopEverySound) {
    SoundSource& src = load(std::string(kJump) + R"(, "loop": true)");
    src.play();
    src.playOneShot();
    src.object().remove();
    // One frame is about 0.017 s and the first sound loops, so neither sound could have ended by
    // itself: removal stopped both.
    game.step(1);
    EXPECT_EQ(audio->playingCount(), 0);

    SoundSource& next = load(std::string(kJump) + R"(, "loop": true, "playOnShow": true)");
    EXPECT_TRUE(next.isPlaying());
    ASSERT_TRUE(game.loadJson(R"({ "objects": [] })"));
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(SoundSourceTest, VolumeAndPitchClampOnSet) {
    SoundSource& src = load(kJump);
    struct Case {
        float in, volume, pitch;
    };
    // One input goes to both setters because their ranges differ: 1.2 is cut to 1 as a volume but
    // kept as a pitch, and 0 is a valid volume but is raised to kMinPitch as a pitch.
    for (const Case c :
         {Case{0.5f, 0.5f, 0.5f}, Case{1.2f, 1.0f, 1.2f}, Case{-0.2f, 0.0f, AudioDevice::kMinPitch},
          Case{0.0f, 0.0f, AudioDevice::kMinPitch}, Case{10.0f, 1.0f, AudioDevice::kMaxPitch}}) {
        src.setVolume(c.in);
        src.setPitch(c.in);
        EXPECT_FLOAT_EQ(src.getVolume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(src.getPitch(), c.pitch) << c.in;
    }
    // Clamping in the setters is silent, unlike the same clamping of values read from a scene.
    EXPECT_TRUE(game.log.captured().empty());

    src.setVolume(0.3f);
    src.setPitch(0.9f);
    // NaN is neither above nor below a limit, so it has no nearest value to clamp to. Each setter
    // keeps its last value and logs one message, hence 2.
    src.setVolume(std::numeric_limits<float>::quiet_NaN());
    src.setPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(src.getVolume(), 0.3f);
    EXPECT_FLOAT_EQ(src.getPitch(), 0.9f);
    EXPECT_EQ(game.log.captured().size(), 2u);
}

TEST_F(SoundSourceTest, OutOfRangeSceneValuesAreLoggedAndClamped) {
    SoundSource& src = load(std::string(kJump) + R"(, "volume": 3, "pitch": -1)");
    EXPECT_FLOAT_EQ(src.getVolume(), 1.0f);
    EXPECT_FLOAT_EQ(src.getPitch(), AudioDevice::kMinPitch);
    ASSERT_EQ(game.log.captured().size(), 2u);
    EXPECT_TRUE(game.log.contains("SoundSource on \"Src\": volume 3 is outside 0..1; using 1"));
}

TEST_F(SoundSourceTest, PitchReachesTheSoundAlreadyPlaying) {
    SoundSource& src = load(R"("clip": "sfx/jump.ogg", "pitch": 1.2)");
    EXPECT_FLOAT_EQ(src.getPitch(), 1.2f);
    src.play();
    src.setPitch(2.0f);  // twice as fast: the 0.15 s clip is over within 5 frames
    // At pitch 2 the clip lasts 0.075 s, or 4.5 frames. At the old 1.2 it would last 7.5 frames
    // and still be playing here.
    game.step(5);
    EXPECT_FALSE(src.isPlaying());

    src.setPitch(1.0f);
    src.play();
    game.step(5);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(SoundSourceTest, GlobalPauseHoldsSoundsUntilResumed) {
    SoundSource& src = load(kJump);
    src.play();
    audio->setPaused(true);
    game.step(60);
    // A paused sound still counts as playing, though 1 s of frames has gone by. After resuming, 10
    // frames (0.167 s) are enough to end it.
    EXPECT_TRUE(src.isPlaying());
    audio->setPaused(false);
    game.step(10);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(SoundSourceTest, ClipsNamedInCodeResolveUnderAssetsAndMissingOnesLogOnce) {
    SoundSource& src = load("\"loop\": false");
    src.clip = platform::AssetPath{"sfx/jump.ogg", ""};
    src.play();
    EXPECT_TRUE(src.isPlaying());

    src.clip = platform::AssetPath{"sfx/not-there.wav", ""};
    src.play();
    src.play();
    src.playOneShot();
    EXPECT_FALSE(src.isPlaying());
    // Three attempts at the same missing clip leave one message, so a sound triggered again and
    // again cannot flood the log.
    ASSERT_EQ(game.log.captured().size(), 1u);
    EXPECT_TRUE(game.log.contains("not-there.wav"));

    src.clip = platform::AssetPath{};
    src.play();
    EXPECT_FALSE(src.isPlaying());
    // Still the 1 message from the missing file: playing with no clip set is not reported.
    EXPECT_EQ(game.log.captured().size(), 1u);
}

TEST_F(SoundSourceTest, DeviceTimeFollowsFramesOnceAfterReinstallAndEndsWithTheDevice) {
    // The replaced device's pump must go with it, or a frame would advance sound twice.
    audio = &AudioDevice::install(*game.engine, AudioDevice::open(game.log, true));
    SoundSource& src = load(kJump);
    src.play();
    game.step(6);  // 0.1 s: still playing unless time is counted twice
    EXPECT_TRUE(src.isPlaying());

    // The engine goes on without the device; its sources fall silent.
    game.engine->services().reset<AudioDevice>();
    game.step(2);
    // audioOf falls back to the shared none() device, so callers get a usable reference even with
    // no device installed.
    EXPECT_EQ(&platform::audioOf(*game.engine), &AudioDevice::none());
    src.play();
    EXPECT_FALSE(src.isPlaying());
}

// A plain TEST, since the fixture would install a device. Volume is still stored on the source,
// and the missing device is not logged.
TEST(SoundSourceWithoutDevice, DoesNothing) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [ { "name": "Src", "components": [
        { "type": "SoundSource", "clip": "sfx/jump.ogg", "loop": true, "playOnShow": true } ] } ] })"))
        << game.lastError();
    auto& src = *game.object("Src").get<SoundSource>();
    src.play();
    src.playOneShot();
    src.setVolume(0.5f);
    game.step(3);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.getVolume(), 0.5f);
    EXPECT_TRUE(game.log.captured().empty());
}
