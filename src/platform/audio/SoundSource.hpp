#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// Plays a clip on its engine's AudioDevice (audioOf). Hiding the object stops a looping sound;
// removing it stops every sound it started. Without an attached device it does nothing.
class SoundSource final : public Component {
public:
    AssetPath clip;             // "sfx/….ogg"; empty plays nothing
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed factor, AudioDevice::kMinPitch..kMaxPitch
    bool loop = false;          // play() repeats the clip until stopped or hidden
    bool playOnShow = false;    // play() each time the object is shown
    bool playOnReshow = false;  // play() each time the object is shown again, not when it first appears
    bool music = false;         // music, not an effect: the effects volume leaves it alone

    // Restarts `clip` from its beginning, looping when `loop` is set.
    void play();
    // Plays `clip` (or `other`) once more, on top of whatever this source is playing.
    void playOneShot();
    void playOneShot(const AssetPath& other);
    // Stops every sound of this source.
    void stop();
    // True while any sound of this source has not finished (also during the global pause).
    bool isPlaying() const;
    // 0..1, clamped; applies at once to the sounds playing. A value that is not a number is
    // logged and ignored.
    void setVolume(float v);
    float getVolume() const { return volume; }
    // Clamped to AudioDevice::kMinPitch..kMaxPitch; applies at once. Not-a-number is ignored.
    void setPitch(float p);
    float getPitch() const { return pitch; }

    static void fields(Fields<SoundSource>& f) {
        f("clip", &SoundSource::clip);
        f("volume", &SoundSource::volume);
        f("pitch", &SoundSource::pitch);
        f("loop", &SoundSource::loop);
        f("playOnShow", &SoundSource::playOnShow);
        f("playOnReshow", &SoundSource::playOnReshow);
        f("music", &SoundSource::music);
        f.op("Play", &SoundSource::play);
        f.op("PlayOneShot", static_cast<void (SoundSource::*)()>(&SoundSource::playOneShot));
        f.op("Stop", &SoundSource::stop);
        f.op("SetVolume", &SoundSource::setVolume);
        f.op("SetPitch", &SoundSource::setPitch);
    }

protected:
    void onCreate() override;
    void onShow() override;
    void onHide() override;
    void onRemove() override;

private:
    AudioDevice& device() const;
    void complain(const std::string& what) const;
    AudioDevice::Voice start(const AssetPath& file, bool looping);
    // Every voice still referenced: the main one, then the one-shots.
    template <class F>
    void eachVoice(F&& fn) const;

    AudioDevice::Voice main_ = 0;
    bool mainLoops_ = false;
    bool shownBefore_ = false;
    std::vector<AudioDevice::Voice> oneShots_;
};

}  // namespace platform
