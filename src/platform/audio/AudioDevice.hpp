#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/data/DesktopContentFiles.hpp"

namespace platform {

class Engine;
class Log;
class SoundFile;

// The sound output: loads clips and plays them on a small pool of voices.
// Three back ends behind one interface: the default OpenAL device; a silent OpenAL device
// (no sound card, or asked for) that still runs voices, advanced by the frame so headless runs
// repeat exactly; and the null device, on which every call does nothing. Main thread only.
class AudioDevice {
public:
    // A playing sound; 0 is no voice. A handle goes stale once its voice is reused.
    using Voice = std::uint32_t;

    // How a voice starts. Volume is clamped to 0..1, pitch to kMinPitch..kMaxPitch.
    struct PlaySettings {
        float volume = 1.0f;
        float pitch = 1.0f;  // playback speed factor; 2 is an octave up
        bool loop = false;
        bool music = false;  // music is not an effect: the effects volume leaves it alone
    };

    static constexpr int kVoices = 32;
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 4.0f;

    // Opens the default device, or the silent one when that fails or `forceSilent` is set; logs
    // one line saying which. Never returns null (the null device is the last resort). The silent
    // device mixes only while it records; otherwise it only keeps its voices' time.
    static std::unique_ptr<AudioDevice> open(Log& log, bool forceSilent);
    // The shared null device: loads nothing, plays nothing, never logs.
    static AudioDevice& none();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when nothing reaches a speaker (silent or null device).
    bool silent() const { return silent_; }
    // True for the null device, whose voices never play.
    bool isNull() const { return impl_ == nullptr; }

    // The clip in an Ogg Vorbis or PCM WAV file (see SoundFile) read through `files`, cached by
    // path. A missing or broken file logs one error line and gives an empty clip, also cached.
    std::shared_ptr<const AudioClip> clip(const std::string& resolvedPath,
                                          const ContentFiles& files = DesktopContentFiles::anywhere());

    // From now on a long file (the music) is decoded on a thread of its own, so that whoever asks
    // for it does not wait: its clip is loading() until a later frame, and a voice started on it
    // begins then. Off by default: a headless run hears every sound on the frame it starts.
    void decodeAside(bool on);
    // Gives the clips decoded aside by now their samples, and starts the voices that waited for
    // them (or ends them, for a file that turned out broken: one log line). The installed device
    // does it every frame.
    void collectDecoded();

    // Starts `clip` on a free voice, else on the oldest non-looping one. No voice (0) for an empty
    // clip (a loading one has its voice, which waits), a clip of another device, or when all
    // voices loop.
    Voice play(const AudioClip& clip, const PlaySettings& settings);
    Voice play(const AudioClip& clip) { return play(clip, PlaySettings{}); }
    // Stops a voice; a stale handle is ignored.
    void stop(Voice voice);
    void stopAll();
    // True while the voice has not finished or been stopped (also during the global pause).
    bool playing(Voice voice) const;
    // Changes a playing voice; volume clamped to 0..1, pitch to kMinPitch..kMaxPitch.
    void setVolume(Voice voice, float volume);
    void setPitch(Voice voice, float pitch);
    // Voices playing now, out of kVoices.
    int playingCount() const;

    // The global pause: every voice holds its place; new voices wait too.
    void setPaused(bool paused);
    // A second reason to pause, kept apart from setPaused (the mute) so that either can end
    // without ending the other: the window is out of sight. Installed devices follow the focus.
    void setHeld(bool held);
    // Paused for either reason.
    bool paused() const { return paused_; }

    // Gain over every voice that is not music, 0..1 (clamped; not-a-number is logged and ignored):
    // the sound-effects switch.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effects_; }

    // Listener gain over every voice, 0..1 (clamped).
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Lets `seconds` of real time pass on the silent device, which has no clock of its own;
    // the default device plays in real time and ignores this.
    void advance(double seconds);

    // Silent device only: from now on every sample it mixes (and the silence of the global pause)
    // also goes to a 16-bit mono WAV file at kSilentRate. False, with a log line, when the file
    // cannot be written or this device mixes no samples.
    bool record(const std::string& wavPath);
    // Completes the WAV file; false when writing it failed (logged). Also done on destruction.
    bool endRecording();

    // Samples per second of the silent device (and of its recordings).
    static constexpr int kSilentRate = 22050;

    // The null device, for Services::get while no device is installed.
    static AudioDevice& null() { return none(); }

    // Makes `device` the engine's audio service (see audioOf), owned by the engine, and advances
    // it every frame. Null uninstalls. Gives the device installed.
    static AudioDevice& install(Engine& engine, std::unique_ptr<AudioDevice> device);

private:
    struct Impl;
    AudioDevice(Log* log, std::unique_ptr<Impl> impl, bool silent);

    Log* log_;
    std::unique_ptr<Impl> impl_;
    bool silent_;
    void applyPause(bool paused);
    // Makes `file`'s samples the clip's buffer; the problem, "" when it took them.
    std::string fill(AudioClip& clip, const SoundFile& file);

    bool paused_ = false;
    bool muted_ = false;
    bool held_ = false;
    float master_ = 1.0f;
    float effects_ = 1.0f;
    class Pump;
    Engine* engine_ = nullptr;  // the engine whose service this is
    std::unique_ptr<Pump> pump_;
};

// The device that `engine`'s components play on: the installed one, else the null device.
AudioDevice& audioOf(const Engine& engine);

}  // namespace platform
