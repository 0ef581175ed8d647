// The sound output: device fallback, clip loading and its failures, voices, pause, master volume.
// Runs on the silent device, which mixes only when advanced, so timing here is exact.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/log/Log.hpp"
#include "support/TestGame.hpp"

using platform::AudioDevice;

namespace {

// Checks the sound device from the outside: what it returns, what it logs and which samples it
// mixes. Most tests share a fixture that owns a captured log, a temporary folder and a silent
// device, and they move time forward with advance() before asking whether a voice still plays.
// Input is either game content or WAV and Ogg bytes built here, some of them broken on purpose.
// The later tests record the mix to a WAV file, finish it with endRecording() and only then read
// the samples back to measure loudness.
const std::string kSfx = std::string(ORBIT_CONTENT_DIR) + "/assets/sfx/";
const std::string kMusic = std::string(ORBIT_CONTENT_DIR) + "/assets/music/run.ogg";

// Appends the low bytes of v, lowest first, as RIFF files want them; higher bytes are dropped. The
// 16-bit sample -4000 arrives as 61536 (0xF060) and is written as 60 F0.
void put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// A PCM WAV file of a quiet square wave.
std::string wav(int bits, int channels, int rate, int frames) {
    // Only whole-byte sample sizes work: 8, 16 and 32 bits give 1, 2 and 4 bytes, matching the
    // three branches below.
    const int sampleBytes = bits / 8;
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // The wave flips every 20 frames, so a full cycle is 40 frames, about 551 Hz at 22050.
            // It depends on the frame only, so both channels of a stereo file carry the same
            // value.
            const bool high = (f / 20) % 2 == 0;
            // 8-bit WAV samples are unsigned around 128, so 144 and 112 mean plus and minus 16.
            // All three depths come out at about an eighth of full scale: 16/128, 4000/32768 and
            // 262144000/2^31.
            if (bits == 8)
                put(data, high ? 144u : 112u, 1);
            else if (bits == 16)
                put(data, static_cast<std::uint16_t>(high ? 4000 : -4000), 2);
            else
                put(data, static_cast<std::uint32_t>(high ? 262144000 : -262144000), 4);
        }
    std::string out = "RIFF";
    // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36, then the samples.
    put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame in the next field. For 16-bit stereo at 44100 they
    // are 176400 and 4; they must agree with the channels, rate and bits written around them.
    put(out, static_cast<std::uint32_t>(rate * channels * sampleBytes), 4);
    put(out, static_cast<std::uint32_t>(channels * sampleBytes), 2);
    put(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    put(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

// Gives each test a fresh silent device, log and folder. Members are destroyed in reverse order,
// so the device goes before the log it reports to; keep audio declared after log.
class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() {
        log.setEcho(false);
        log.setCapture(true);
        audio = AudioDevice::open(log, true);
        // Opening the device logs a line of its own. Dropping it lets the tests count captured
        // lines from zero.
        log.clearCaptured();
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const auto file = temp.path() / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the loader.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::shared_ptr<const platform::AudioClip> jump() { return audio->clip(kSfx + "jump.ogg"); }

    platform::Log log;
    testing_support::TempDir temp;
    std::unique_ptr<AudioDevice> audio;
};

}  // namespace

TEST(AudioDeviceOpen, FallsBackToSilenceWithOneLogLine) {
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced silent" : "default device");
        platform::Log log;
        log.setEcho(false);
        log.setCapture(true);
        auto audio = AudioDevice::open(log, forced);
        ASSERT_NE(audio, nullptr);
        // Stops the test here on any other count, since the check below indexes the first captured
        // line.
        ASSERT_EQ(log.captured().size(), 1u);
        if (forced) {
            EXPECT_TRUE(audio->silent());
        }
        // A machine with a sound card opens it; one without (CI) must say it is silent.
        if (audio->silent()) {
            EXPECT_NE(log.captured()[0].text.find("sound is silent"), std::string::npos)
                << log.captured()[0].text;
        }
        EXPECT_FALSE(audio->isNull());
    }
}

TEST_F(AudioDeviceTest, SilentDeviceRunsVoicesAsItIsAdvanced) {
    const auto clip = jump();
    ASSERT_FALSE(clip->empty());
    const auto voice = audio->play(*clip);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio->playing(voice));
    audio->advance(clip->seconds() * 0.5);
    EXPECT_TRUE(audio->playing(voice));
    // The two steps add up to the clip's length plus 0.02 s, so the result does not hang on
    // landing exactly on the last sample.
    audio->advance(clip->seconds() * 0.5 + 0.02);
    EXPECT_FALSE(audio->playing(voice));

    const auto looped = audio->play(*clip, {.loop = true});
    // Five clip lengths: a voice that ignored the loop flag would have ended long before.
    audio->advance(clip->seconds() * 5);
    EXPECT_TRUE(audio->playing(looped));
    audio->stop(looped);
    EXPECT_FALSE(audio->playing(looped));
    EXPECT_TRUE(log.captured().empty());
}

// Times are in clip lengths. At pitch 2 a voice lasts 0.5, at pitch 0.5 it lasts 2. After 0.6 only
// the fast one is over; at 1.6 the slow one still plays; at 2.1 it has ended.
TEST_F(AudioDeviceTest, PitchChangesHowLongAVoiceLasts) {
    const auto clip = jump();
    const auto fast = audio->play(*clip, {.pitch = 2.0f});
    const auto slow = audio->play(*clip);
    audio->setPitch(slow, 0.5f);  // on a playing voice
    audio->advance(clip->seconds() * 0.6);
    EXPECT_FALSE(audio->playing(fast));
    EXPECT_TRUE(audio->playing(slow));
    audio->advance(clip->seconds() * 1.0);
    EXPECT_TRUE(audio->playing(slow));
    audio->advance(clip->seconds() * 0.5);
    EXPECT_FALSE(audio->playing(slow));
}

TEST_F(AudioDeviceTest, ClipsAreCachedByPath) {
    const auto a = jump();
    // Compares pointers, not contents: the second request must return the very same clip object.
    EXPECT_EQ(a, jump());
    EXPECT_NE(a, audio->clip(kSfx + "coin.ogg"));
    EXPECT_EQ(a->path(), kSfx + "jump.ogg");
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->sampleRate(), 44100);
    EXPECT_NEAR(a->seconds(), 0.15, 0.01);
}

TEST_F(AudioDeviceTest, PcmVariantsLoadWithTheirShape) {
    struct Case {
        int bits, channels, rate, frames;
    };
    // The frame counts give short clips: 2205 at 22050 and 4410 at 44100 are 0.1 s, 441 at 44100
    // is 0.01 s.
    for (const Case c : {Case{16, 1, 22050, 2205}, Case{16, 2, 44100, 4410}, Case{8, 1, 11025, 1103},
                         Case{32, 1, 44100, 441}}) {
        SCOPED_TRACE(std::to_string(c.bits) + " bit, " + std::to_string(c.channels) + " ch");
        // Depth and channels go into the name (v161.wav, v162.wav) because clips are cached by
        // path; a reused name would return the earlier clip.
        const auto path = write("v" + std::to_string(c.bits) + std::to_string(c.channels) + ".wav",
                                wav(c.bits, c.channels, c.rate, c.frames));
        const auto clip = audio->clip(path);
        ASSERT_FALSE(clip->empty()) << (log.captured().empty() ? "" : log.captured().back().text);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_NEAR(clip->seconds(), static_cast<double>(c.frames) / c.rate, 1e-3);
        EXPECT_NE(audio->play(*clip), 0u);
    }
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(AudioDeviceTest, BrokenFilesLogOnceAndPlayNothing) {
    const std::string good = wav(16, 1, 22050, 100);
    std::ifstream in(kSfx + "coin.ogg", std::ios::binary);
    const std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A data chunk that claims 2 GB of samples in a file of a few hundred bytes.
    std::string claims = good;
    const size_t data = claims.find("data");
    // Overwrites the four size bytes that follow the "data" tag, lowest byte first. The file
    // itself stays at 244 bytes: a 44-byte header and 100 samples of 2 bytes.
    for (int i = 0; i < 4; ++i)
        claims[data + 4 + static_cast<size_t>(i)] = static_cast<char>((2000000000u >> (8 * i)) & 0xff);
    struct Case {
        const char* name;
        std::string bytes;
        // False means the test body does not write the file: it is either absent or made below as
        // a folder or a pipe.
        bool create;
        const char* says = "";
    };
    // Each entry fails at a different point. The header cut at 30 bytes ends inside the format
    // chunk, which runs to byte 36, while no-samples.wav has a complete header and a data size of
    // 0.
    const std::vector<Case> cases = {
        {"missing.wav", "", false},
        {"empty.wav", "", true},
        {"text.wav", "this is not a sound at all, just some words", true},
        {"cut-header.wav", good.substr(0, 30), true},
        {"no-samples.wav", wav(16, 1, 22050, 0), true},
        {"directory.wav", "", false, "not a regular file"},
        {"fifo.wav", "", false, "not a regular file"},
        {"claims.wav", claims, true, "\"data\" chunk claims 2000000000 bytes, more than the file holds"},
        {"cut.ogg", ogg.substr(0, ogg.size() - 100), true},
        {"noise.ogg", "OggS and then nothing like a page", true},
    };
    std::filesystem::create_directory(temp.path() / "directory.wav");
    // Opening a pipe for reading normally blocks until a writer turns up, and none ever does here.
    // The loader has to reject it by file type, or the test would hang.
    ASSERT_EQ(::mkfifo((temp.path() / "fifo.wav").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one below belongs to this file alone.
        log.clearCaptured();
        const std::string path = c.create ? write(c.name, c.bytes) : (temp.path() / c.name).string();
        const auto clip = audio->clip(path);
        // A failed load still yields a clip object, just an empty one, so callers can pass it to
        // play() without a null check.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured()[0].level, platform::LogLevel::Error);
        EXPECT_NE(log.captured()[0].text.find(path), std::string::npos) << log.captured()[0].text;
        EXPECT_NE(log.captured()[0].text.find(c.says), std::string::npos) << log.captured()[0].text;
        // Asking again, or playing it, neither logs nor plays.
        EXPECT_EQ(audio->clip(path), clip);
        EXPECT_EQ(audio->play(*clip), 0u);
        EXPECT_EQ(log.captured().size(), 1u);
    }
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioDeviceTest, FullPoolStealsTheOldestOneShotAndSparesLoops) {
    const auto clip = jump();
    const auto music = audio->play(*clip, {.loop = true});
    std::vector<AudioDevice::Voice> shots;
    // The loop takes one voice: the last three one-shots must take the three oldest.
    for (int i = 0; i < AudioDevice::kVoices - 1 + 3; ++i) shots.push_back(audio->play(*clip));
    EXPECT_EQ(audio->playingCount(), AudioDevice::kVoices);
    EXPECT_TRUE(audio->playing(music));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio->playing(shots[static_cast<size_t>(i)])) << i;
    EXPECT_TRUE(audio->playing(shots[3]));
    EXPECT_TRUE(audio->playing(shots.back()));
    // A stale handle does not reach the voice that reused its slot.
    audio->stop(shots[0]);
    audio->setVolume(shots[0], 0.0f);
    // Still full: had the old handle matched the slot's new owner, stop() would have ended that
    // voice and the count would be one lower.
    EXPECT_EQ(audio->playingCount(), AudioDevice::kVoices);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(AudioDeviceTest, LoopsFillingThePoolDropNewSoundsWithOneLine) {
    const auto clip = jump();
    for (int i = 0; i < AudioDevice::kVoices; ++i) ASSERT_NE(audio->play(*clip, {.loop = true}), 0u);
    EXPECT_EQ(audio->play(*clip), 0u);
    // A second refused sound adds no line, so a full pool cannot flood the log.
    EXPECT_EQ(audio->play(*clip), 0u);
    EXPECT_EQ(log.captured().size(), 1u);
    audio->stopAll();
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_NE(audio->play(*clip), 0u);
}

TEST_F(AudioDeviceTest, GlobalPauseHoldsEveryVoice) {
    const auto clip = jump();
    const auto before = audio->play(*clip);
    audio->setPaused(true);
    // Pausing twice is deliberate: the state is a flag and not a counter, so the single
    // setPaused(false) below must be enough to resume.
    audio->setPaused(true);
    EXPECT_TRUE(audio->paused());
    // A sound asked for during the pause gets a voice that waits at its start instead of being
    // refused.
    const auto during = audio->play(*clip);
    // One second is several times the length of this 0.15 s clip, so either voice would have
    // finished if time had reached it.
    audio->advance(1.0);
    EXPECT_TRUE(audio->playing(before));
    EXPECT_TRUE(audio->playing(during));

    audio->setPaused(false);
    EXPECT_FALSE(audio->paused());
    audio->advance(clip->seconds() + 0.02);
    EXPECT_FALSE(audio->playing(before));
    EXPECT_FALSE(audio->playing(during));
}

// paused() is true while either the mute or the hold is on, and clearing one leaves the other
// alone.
TEST_F(AudioDeviceTest, TheMuteAndTheFocusHoldPauseEachOnItsOwn) {
    // Muted, then the window goes away and comes back: still muted. Unmuted while away: still quiet.
    audio->setPaused(true);
    audio->setHeld(true);
    audio->setHeld(false);
    EXPECT_TRUE(audio->paused());
    audio->setHeld(true);
    audio->setPaused(false);
    EXPECT_TRUE(audio->paused());
    audio->setHeld(false);
    EXPECT_FALSE(audio->paused());
}

TEST_F(AudioDeviceTest, MasterVolumeClampsAndIgnoresNotANumber) {
    struct Case {
        float in, out;
    };
    // The order matters: the last case leaves the volume at 1, which is the value the not-a-number
    // check below expects to find unchanged.
    for (const Case c : {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        audio->setMasterVolume(c.in);
        EXPECT_FLOAT_EQ(audio->masterVolume(), c.out) << c.in;
    }
    EXPECT_TRUE(log.captured().empty());
    audio->setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    EXPECT_EQ(log.captured().size(), 1u);
}

// A clip belongs to the device that loaded it. Another device refuses it with voice 0, both while
// the owner lives and after it is gone.
TEST_F(AudioDeviceTest, ClipsDoNotCrossDevices) {
    const auto clip = jump();
    platform::Log otherLog;
    otherLog.setEcho(false);
    auto other = AudioDevice::open(otherLog, true);
    EXPECT_EQ(other->play(*clip), 0u);
    EXPECT_NE(audio->play(*clip), 0u);  // the first device still works with the second alive

    // A clip kept past its device is empty, not a dangling buffer.
    audio.reset();
    // The test still holds the shared pointer, so the clip object outlives its device; only its
    // sound is gone.
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(other->play(*clip), 0u);
}

TEST(AudioNullDevice, EveryCallIsANoOp) {
    AudioDevice& none = AudioDevice::none();
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.silent());
    const auto clip = none.clip(kSfx + "jump.ogg");
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(none.play(*clip), 0u);
    none.setPaused(true);
    // The null device keeps no state: a pause request leaves it unpaused.
    EXPECT_FALSE(none.paused());
    none.setMasterVolume(0.5f);
    none.advance(1.0);
    none.stop(1);
    none.stopAll();
    EXPECT_FALSE(none.playing(1));
    EXPECT_EQ(none.playingCount(), 0);

    // An engine with no device attached hands out the null device.
    testing_support::TestGame game;
    // Compares addresses, so it has to be the one shared null device and not merely another silent
    // one.
    EXPECT_EQ(&platform::audioOf(*game.engine), &none);
}

namespace {

// The samples of a 16-bit mono WAV file as the recorder writes it (a 44-byte header).
std::vector<std::int16_t> samplesOf(const std::filesystem::path& file, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) return {};
    // Reads four bytes, lowest first, by starting from the highest. The cast to unsigned char
    // keeps bytes of 0x80 and above from being sign-extended into the result.
    auto u32 = [&bytes](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    rate = static_cast<int>(u32(24));
    // Both size fields must match the real file, which shows that the recorder completed its
    // header. With 88200 bytes of samples the file has 88244 bytes and the fields hold 88200 and
    // 88236. A mismatch returns no samples, although rate is already set.
    if (u32(40) != bytes.size() - 44 || u32(4) != bytes.size() - 8) return {};
    std::vector<std::int16_t> s((bytes.size() - 44) / 2);
    std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
    return s;
}

// Loudness of samples from (included) to to (excluded), as a fraction of full scale: a steady 3277
// gives about 0.1. The end is clamped to the recording, and an empty range gives 0, so a missing
// recording fails the "louder than" checks.
double rms(const std::vector<std::int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

}  // namespace

TEST_F(AudioDeviceTest, RecordingHoldsTheMixAndThePausesSilenceInTime) {
    const auto file = temp.path() / "out.wav";
    ASSERT_TRUE(audio->record(file.string()));
    const auto music = audio->clip(kMusic);
    audio->play(*music, {1.0f, 1.0f, true, true});
    for (int f = 0; f < 30; ++f) audio->advance(1.0 / 60.0);  // 0.5 s playing
    audio->setPaused(true);
    for (int f = 0; f < 30; ++f) audio->advance(1.0 / 60.0);  // 0.5 s paused
    ASSERT_TRUE(audio->endRecording());

    int rate = 0;
    const auto s = samplesOf(file, rate);
    ASSERT_EQ(rate, AudioDevice::kSilentRate);
    const size_t half = static_cast<size_t>(rate) / 2;
    // 60 steps of 1/60 s make one second, or two halves. The paused half is counted too, and two
    // samples are allowed for rounding.
    EXPECT_NEAR(static_cast<double>(s.size()), 2.0 * half, 2.0);
    EXPECT_GT(rms(s, 0, half), 0.01);
    // Exactly zero, not just quiet: the pause is written as silence and not left out, which keeps
    // the recording in step with the game's time.
    EXPECT_EQ(rms(s, half, s.size()), 0.0);
}

TEST_F(AudioDeviceTest, EffectsVolumeSilencesEffectsAndSparesMusic) {
    const auto file = temp.path() / "fx.wav";
    ASSERT_TRUE(audio->record(file.string()));
    const auto music = audio->clip(kMusic);
    const auto hit = audio->clip(kSfx + "hit.ogg");
    audio->setEffectsVolume(0.0f);
    // The last flag marks music, so false makes this an effect. It loops to keep sounding through
    // all 12 frames; otherwise silence could just mean that the clip had ended.
    const auto fx = audio->play(*hit, {1.0f, 1.0f, true, false});
    for (int f = 0; f < 12; ++f) audio->advance(1.0 / 60.0);  // an effect alone, switched off
    audio->stop(fx);
    audio->play(*music, {1.0f, 1.0f, true, true});
    for (int f = 0; f < 12; ++f) audio->advance(1.0 / 60.0);  // the music plays on
    audio->stopAll();
    audio->setEffectsVolume(1.0f);
    audio->play(*hit, {1.0f, 1.0f, true, false});
    for (int f = 0; f < 12; ++f) audio->advance(1.0 / 60.0);  // and the effect is back
    audio->setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    ASSERT_TRUE(audio->endRecording());

    int rate = 0;
    const auto s = samplesOf(file, rate);
    // Each stretch above lasts 12 frames of 1/60 s, or 0.2 s, hence a fifth of the rate: first the
    // muted effect, then the music, then the effect again.
    const size_t part = static_cast<size_t>(rate) / 5;
    EXPECT_LT(rms(s, 0, part), 0.001);  // OpenAL ramps a new gain in over a few samples
    EXPECT_GT(rms(s, part, 2 * part), 0.01);
    EXPECT_GT(rms(s, 2 * part, 3 * part), 0.01);
}

// Music under jumps pressed in quick succession and a pickup: the mix is limited, not clipped.
TEST_F(AudioDeviceTest, CoincidingSoundsStayUnderTheCeilingOfTheMix) {
    const auto file = temp.path() / "loud.wav";
    ASSERT_TRUE(audio->record(file.string()));
    audio->play(*audio->clip(kMusic), {1.0f, 1.0f, true, true});
    const auto crystal = audio->clip(kSfx + "crystal.ogg");
    for (int f = 0; f < 120; ++f) {
        // In each 40-frame cycle the jumps start 3 frames (50 ms) apart. A jump lasts about 9
        // frames, so from frame 16 all three overlap, with the crystal sound and the music on top.
        if (f % 40 == 10 || f % 40 == 13 || f % 40 == 16) audio->play(*jump());
        if (f % 40 == 13) audio->play(*crystal);
        audio->advance(1.0 / 60.0);
    }
    ASSERT_TRUE(audio->endRecording());
    int rate = 0;
    const auto s = samplesOf(file, rate);
    ASSERT_NEAR(static_cast<double>(s.size()), 2.0 * rate, 2.0);
    int peak = 0;
    // Widened to int before abs(), as 32768, the size of the lowest 16-bit sample, does not fit in
    // 16 bits.
    for (const auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // 29204 is 32768 times 10^(-1/20), about 0.891. The lower bound next to it catches a mix that
    // stays under the ceiling merely by being turned down.
    EXPECT_LE(peak, 29204) << "over -1 dBFS";
    EXPECT_GT(peak, 26000) << "the meeting sounds are still loud";
}

TEST_F(AudioDeviceTest, RecordingRefusesAnUnwritablePathAndTheNullDevice) {
    EXPECT_FALSE(audio->record((temp.path() / "no-such-folder" / "out.wav").string()));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(AudioDevice::none().record((temp.path() / "out.wav").string()));
    // Ending a recording that was never begun counts as success on the null device.
    EXPECT_TRUE(AudioDevice::none().endRecording());
}

// Long files decoded aside: the clip is loading, voices started on it wait and begin once it is
// collected; one stopped meanwhile never starts, effects still load at once, and a broken long
// file is reported when it is collected. Off, the music loads on the spot.
TEST_F(AudioDeviceTest, MusicDecodedAsideStartsItsVoicesWhenCollected) {
    // The fixture's device has not been told to decode aside, so even the long music file is
    // complete when clip() returns.
    EXPECT_FALSE(audio->clip(kMusic)->loading());
    EXPECT_FALSE(audio->clip(kMusic)->empty());

    // A new device starts with an empty cache; the old one already holds the decoded music. The
    // reference stays good because audio is not reassigned again, and jump() now loads through
    // this device too.
    AudioDevice& aside = *(audio = AudioDevice::open(log, true));
    log.clearCaptured();
    aside.decodeAside(true);
    const auto music = aside.clip(kMusic);
    // The padding makes the file long enough to be decoded aside, while its content is still no
    // valid Ogg stream.
    const std::string noisePath = write("noise.ogg", "OggS" + std::string(100000, 'x'));
    const auto noise = aside.clip(noisePath);
    EXPECT_TRUE(music->loading());
    EXPECT_TRUE(music->empty());
    EXPECT_EQ(aside.clip(kMusic), music);
    EXPECT_FALSE(jump()->loading());
    EXPECT_FALSE(jump()->empty());

    const auto voice = aside.play(*music, {.music = true});
    const auto stopped = aside.play(*music);
    const auto broken = aside.play(*noise);
    // A loading clip counts as empty, yet playing it gives a real handle, unlike a clip that
    // failed to load. That holds for the noise file as well, since nobody knows yet that it is
    // broken.
    ASSERT_NE(voice, 0u);
    ASSERT_NE(broken, 0u);
    aside.stop(stopped);
    aside.advance(1.0);  // waiting is not playing through
    EXPECT_TRUE(aside.playing(voice));
    EXPECT_TRUE(aside.playing(broken));
    EXPECT_FALSE(aside.playing(stopped));

    // Decoding runs in real time, which advance() does not move, so this polls for up to 1000
    // waits of 10 ms, about 10 s, and then lets the checks below fail instead of hanging.
    for (int i = 0; i < 1000 && (music->loading() || noise->loading()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        aside.collectDecoded();
    }
    ASSERT_FALSE(music->loading());
    ASSERT_FALSE(noise->loading());
    EXPECT_GT(music->seconds(), 4.0);
    EXPECT_TRUE(noise->empty());
    // One line in total: the broken file is reported once, and neither the music nor the stopped
    // voice adds another.
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].text.find(noisePath), std::string::npos) << log.captured()[0].text;
    EXPECT_TRUE(aside.playing(voice));
    // Its clip turned out to be empty, so the waiting voice is dropped and its handle goes dead.
    EXPECT_FALSE(aside.playing(broken));
    EXPECT_FALSE(aside.playing(stopped));
    EXPECT_EQ(aside.playingCount(), 1);
    aside.advance(0.5);
    EXPECT_TRUE(aside.playing(voice));
    // t starts at 0.5 for the step already taken. A 10 s clip would get 20 more steps, 10.5 s in
    // all, just past its end; the second advanced while waiting must not count.
    for (double t = 0.5; t < music->seconds() + 0.5; t += 0.5) aside.advance(0.5);
    EXPECT_FALSE(aside.playing(voice)) << "a voice begun late lasts as long as its clip";
}
