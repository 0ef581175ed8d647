/*
 * Keeps track of the voices that one component has started on its engine's audio device. play()
 * holds a single main voice, which each call replaces, while playOneShot() adds to a list beside
 * it. Both go through start(), which returns 0 when it starts nothing, so a `main_` of 0 means
 * there is no main voice. stop(), isPlaying() and the two setters reach both kinds through
 * eachVoice().
 */
#include "platform/audio/SoundSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"

namespace platform {

template <class F>
void SoundSource::eachVoice(F&& fn) const {
    if (main_) fn(main_);
    for (auto v : oneShots_) fn(v);
}

AudioDevice& SoundSource::device() const {
    // A source on an object outside any scene has no engine to ask.
    return object().scene() ? audioOf(engine()) : AudioDevice::none();
}

void SoundSource::complain(const std::string& what) const {
    if (object().scene()) log().error("SoundSource on \"" + object().name + "\": " + what);
}

void SoundSource::onCreate() {
    // Scene data may hold any number; keep the playing values in range and say so once.
    if (volume < 0.0f || volume > 1.0f) {
        const float fixed = std::clamp(volume, 0.0f, 1.0f);
        complain("volume " + Log::number(volume) + " is outside 0..1; using " + Log::number(fixed));
        volume = fixed;
    }
    if (pitch < AudioDevice::kMinPitch || pitch > AudioDevice::kMaxPitch) {
        const float fixed = std::clamp(pitch, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
        complain("pitch " + Log::number(pitch) + " is outside " + Log::number(AudioDevice::kMinPitch) + ".." +
                 Log::number(AudioDevice::kMaxPitch) + "; using " + Log::number(fixed));
        pitch = fixed;
    }
}

// The flag is set after the test, so with playOnReshow alone the first show stays silent and the
// second one plays.
void SoundSource::onShow() {
    if (playOnShow || (playOnReshow && shownBefore_)) play();
    shownBefore_ = true;
}

// Only a looping main voice is cut; one-shots and a main sound started without `loop` play on.
void SoundSource::onHide() {
    if (mainLoops_) {
        device().stop(main_);
        main_ = 0;
        mainLoops_ = false;
    }
}

void SoundSource::onRemove() {
    stop();
}

AudioDevice::Voice SoundSource::start(const AssetPath& file, bool looping) {
    if (file.empty()) return 0;
    AudioDevice& audio = device();
    if (audio.isNull()) return 0;
    // Sources made in code may name only the relative path.
    std::string error;
    // When locate() finds nothing, the path as written is tried instead and `error` goes unread.
    const std::string resolved =
        !file.resolved.empty() ? file.resolved
                               : engine().content().locate("assets/" + file.path, error).value_or(file.path);
    const auto c = audio.clip(resolved, engine().content());
    return audio.play(*c, {volume, pitch, looping, music});
}

void SoundSource::play() {
    AudioDevice& audio = device();
    audio.stop(main_);
    main_ = start(clip, loop);
    // Records how this voice was started, so changing `loop` afterwards does not alter what
    // onHide() stops.
    mainLoops_ = main_ != 0 && loop;
}

void SoundSource::playOneShot() {
    playOneShot(clip);
}

void SoundSource::playOneShot(const AssetPath& other) {
    AudioDevice& audio = device();
    // Finished one-shots are dropped before the new one joins, or the list would grow with every
    // sound played.
    std::erase_if(oneShots_, [&audio](AudioDevice::Voice v) { return !audio.playing(v); });
    if (const auto v = start(other, false)) oneShots_.push_back(v);
}

void SoundSource::stop() {
    AudioDevice& audio = device();
    eachVoice([&audio](AudioDevice::Voice v) { audio.stop(v); });
    main_ = 0;
    mainLoops_ = false;
    oneShots_.clear();
}

bool SoundSource::isPlaying() const {
    const AudioDevice& audio = device();
    bool any = false;
    // The device is asked about each voice, since a finished one-shot stays listed until the next
    // playOneShot() or stop().
    eachVoice([&](AudioDevice::Voice v) { any = any || audio.playing(v); });
    return any;
}

void SoundSource::setVolume(float v) {
    // Tested first because std::clamp would let a NaN through: its comparisons are all false.
    if (std::isnan(v)) {
        complain("volume is not a number; kept " + Log::number(volume));
        return;
    }
    volume = std::clamp(v, 0.0f, 1.0f);
    AudioDevice& audio = device();
    eachVoice([&](AudioDevice::Voice voice) { audio.setVolume(voice, volume); });
}

void SoundSource::setPitch(float p) {
    if (std::isnan(p)) {
        complain("pitch is not a number; kept " + Log::number(pitch));
        return;
    }
    // Kept in the field as well as sent to the voices, so that sounds started later use it too.
    pitch = std::clamp(p, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    AudioDevice& audio = device();
    eachVoice([&](AudioDevice::Voice voice) { audio.setPitch(voice, pitch); });
}

}  // namespace platform
