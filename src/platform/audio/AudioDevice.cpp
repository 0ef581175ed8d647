#include "platform/audio/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/audio/PeakLimiter.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/log/Log.hpp"

namespace platform {

namespace {

// A long hitch (a debugger stop) should not make the next frame mix minutes of sound.
constexpr double kMaxAdvance = 1.0;

// Files above this size are the music, decoded aside when asked; effects stay on the frame that
// plays them (a button's click must not lag).
constexpr std::size_t kDecodeAsideBytes = 64 * 1024;

// Counts from 1, so the 0 in a clip that was never loaded matches no device.
std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// The mix's gain structure: the music is a bed a few decibels under the effects it carries, so a
// jump over the music rarely reaches the limiter at the end of the mix, which catches the moments
// where several sounds meet.
constexpr float kMusicBus = 0.63f;    // -4 dB
constexpr float kEffectsBus = 0.79f;  // -2 dB

// A voice's gain on its bus: its own volume, then the effects switch for an effect.
float busGain(bool music, float volume, float effects) {
    return volume * (music ? kMusicBus : effects * kEffectsBus);
}

// Samples the limiter looks ahead at the silent device's rate (about 3 ms), and how long it takes
// to give the gain back (about 60 ms).
constexpr int kLimiterLookahead = 64;
constexpr float kLimiterRelease = 1300.0f;

float clampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, AudioDevice::kMinPitch, AudioDevice::kMaxPitch) : 1.0f;
}

// A 16-bit mono WAV file written as the samples come; the sizes in the header are filled in at
// the end, since nobody knows them before.
class WavRecorder {
public:
    static std::unique_ptr<WavRecorder> open(const std::string& path, int rate) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return nullptr;
        auto r = std::unique_ptr<WavRecorder>(new WavRecorder(f, path));
        // Writes a header for zero samples to reserve its 44 bytes; finish() later overwrites them
        // in place without moving the sample data.
        r->header(rate, 0);
        return r;
    }
    // Completes the header even if nobody called finish(). A second call is harmless, as file_ is
    // null by then.
    ~WavRecorder() { finish(); }

    void write(const ALshort* samples, size_t count) {
        if (!file_) return;
        // A failure is only remembered in ok_, which never returns to true, so finish() can report
        // it at the end.
        if (std::fwrite(samples, sizeof(ALshort), count, file_) != count) ok_ = false;
        samples_ += count;
    }
    // Writes from one shared block of zeros: 10000 samples go out as 4096, 4096 and 1808.
    void writeSilence(size_t count) {
        static const std::vector<ALshort> zeros(4096, 0);
        while (count > 0) {
            const size_t n = std::min(count, zeros.size());
            write(zeros.data(), n);
            count -= n;
        }
    }
    // Fills in the sizes and closes the file; false when any write failed.
    bool finish() {
        if (!file_) return ok_;
        // The sizes must be written before fclose(), and the close is checked too, since buffered
        // data may fail to reach the disk only then.
        if (std::fseek(file_, 0, SEEK_SET) != 0) ok_ = false;
        header(rate_, samples_);
        if (std::fclose(file_) != 0) ok_ = false;
        file_ = nullptr;
        return ok_;
    }
    const std::string& path() const { return path_; }

private:
    WavRecorder(std::FILE* f, std::string path) : file_(f), path_(std::move(path)) {}

    void header(int rate, size_t samples) {
        rate_ = rate;
        // Two bytes per sample, capped so that adding 36 below still fits in 32 bits. The size
        // fields of a longer recording stay at the cap.
        const auto data = static_cast<std::uint32_t>(std::min<size_t>(samples * 2, 0xffffffd0u));
        // WAV numbers are little-endian. Writing byte by byte gives that order on any machine:
        // 0x01020304 goes out as 04 03 02 01.
        auto u32 = [this](std::uint32_t v) {
            const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v >> 16),
                                        static_cast<unsigned char>(v >> 24)};
            if (std::fwrite(b, 1, 4, file_) != 4) ok_ = false;
        };
        auto u16 = [this](std::uint16_t v) {
            const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
            if (std::fwrite(b, 1, 2, file_) != 2) ok_ = false;
        };
        auto tag = [this](const char* t) {
            if (std::fwrite(t, 1, 4, file_) != 4) ok_ = false;
        };
        tag("RIFF");
        // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes minus 8 gives
        // 36, plus the samples.
        u32(36 + data);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(static_cast<std::uint32_t>(rate));
        // Bytes per second: the rate times 2 bytes for one mono sample. The next two fields are
        // the bytes per frame and the bits per sample.
        u32(static_cast<std::uint32_t>(rate) * 2);
        u16(2);
        u16(16);
        tag("data");
        u32(data);
    }

    std::FILE* file_;
    std::string path_;
    int rate_ = 0;
    size_t samples_ = 0;
    bool ok_ = true;
};

}  // namespace

// Feeds the silent device the frame's real time; lives and dies with its device.
class AudioDevice::Pump final : public EngineSystem {
public:
    explicit Pump(AudioDevice& device) : device_(device) {}
    void afterInput(Scene&, Input& input) override {
        // Out of sight, out of earshot: the sound waits while the window has no focus.
        if (input.focusLost() || input.focusGained()) device_.setHeld(!input.hasFocus());
    }
    void lateFrame(Scene&, float unscaledDt) override {
        device_.collectDecoded();
        device_.advance(unscaledDt);
    }

private:
    AudioDevice& device_;
};

struct AudioDevice::Impl {
    // How the global pause is done: the device extension, by not mixing (silent device), or by
    // pausing each voice.
    enum class PauseMode { Device, Render, Sources };

    struct Slot {
        ALuint source = 0;
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;
        bool loop = false;
        bool music = false;
        float volume = 1.0f;  // the voice's own gain, before the effects volume
        bool heldByPause = false;
        // The silent device's own clock of the voice, in seconds of its clip, when it does not
        // mix: `on` from its start until it ends or is stopped.
        bool on = false;
        double length = 0.0;
        double played = 0.0;
        float pitch = 1.0f;
        const AudioClip* waitingFor = nullptr;  // started on a clip still loading
    };
    // A clip being decoded aside.
    struct Decoding {
        std::shared_ptr<AudioClip> clip;
        std::future<SoundFile> file;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::uint64_t serial = nextSerial();
    PauseMode pauseMode = PauseMode::Sources;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // The silent device mixes only while it records; otherwise it keeps each voice's time itself
    // and leaves its sources alone, which costs next to nothing.
    bool clocked() const { return render && !recorder; }
    double renderCarry = 0.0;
    // The silent device renders the mix unclamped (float) where it can, for its own limiter.
    bool renderFloat = false;
    std::vector<float> mix;
    std::vector<ALshort> scratch;
    PeakLimiter limiter{PeakLimiter::kMixCeiling, kLimiterLookahead, kLimiterRelease};
    std::vector<Slot> slots;
    std::uint64_t plays = 0;
    bool warnedAllLooping = false;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    bool decodeAside = false;
    std::vector<Decoding> decoding;
    std::unique_ptr<WavRecorder> recorder;

    ~Impl() {
        decoding.clear();  // waits for the decoders
        bind();
        for (auto& s : slots) {
            alSourceStop(s.source);
            alSourcei(s.source, AL_BUFFER, 0);
            alDeleteSources(1, &s.source);
        }
        for (auto& [path, clip] : clips) {
            if (clip->buffer_ != 0) alDeleteBuffers(1, &clip->buffer_);
            clip->buffer_ = 0;
        }
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Several devices may live at once (tests), and OpenAL calls go to the current context.
    void bind() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Makes the context and the voice pool; false when the device cannot take a context.
    bool start(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) return false;
        // A 2D game: every voice sits on the listener, with no distance fade.
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        // A device may offer fewer sources than asked for. The loop stops at the first refusal and
        // keeps what it has; one voice is enough to succeed.
        for (int i = 0; i < kVoices; ++i) {
            Slot s;
            // Clears any older error, so the test below judges only alGenSources().
            alGetError();
            alGenSources(1, &s.source);
            if (alGetError() != AL_NO_ERROR) break;
            alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
            slots.push_back(s);
        }
        return !slots.empty();
    }

    ALint state(const Slot& s) const {
        ALint st = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &st);
        return st;
    }
    bool busy(const Slot& s) const {
        if (s.waitingFor) return true;
        if (clocked()) return s.on;
        const ALint st = state(s);
        return st == AL_PLAYING || st == AL_PAUSED;
    }

    // A handle holds the slot number, counted from 1, in its low 8 bits and the generation above
    // them. Handle 0x302 means slot 2, generation 3, and gives null once slot 2 has moved on to
    // generation 4. The 8 bits limit the pool to 255 voices.
    Slot* find(Voice v) {
        const std::uint32_t index = (v & 0xffu);
        if (index == 0 || index > slots.size()) return nullptr;
        Slot& s = slots[index - 1];
        return s.generation == (v >> 8) ? &s : nullptr;
    }

    // Lets the samples the limiter still holds into the recording.
    void flushLimiter() {
        scratch.clear();
        limiter.flush(scratch);
        if (recorder) recorder->write(scratch.data(), scratch.size());
    }

    // Sets the voice's source going on `clip` with the slot's settings (under the global pause, held).
    void begin(Slot& s, const AudioClip& clip, float effects, bool paused) {
        if (!clocked()) {
            const ALuint src = s.source;
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, static_cast<ALint>(clip.buffer_));
            alSourcef(src, AL_GAIN, busGain(s.music, s.volume, effects));
            alSourcef(src, AL_PITCH, s.pitch);
            alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            alSourcePlay(src);
        }
        s.heldByPause = false;
        if (paused && pauseMode == PauseMode::Sources) {
            alSourcePause(s.source);
            s.heldByPause = true;
        }
        s.length = clip.seconds();
        s.played = 0.0;
    }

    // Prefers a free slot, and otherwise gives up the longest-running sound that does not loop.
    // Loops are never cut off, so the result is null when every voice loops.
    Slot* pickSlot() {
        Slot* oldest = nullptr;
        for (auto& s : slots) {
            if (!busy(s)) return &s;
            if (!s.loop && (!oldest || s.startedAt < oldest->startedAt)) oldest = &s;
        }
        return oldest;
    }
};

AudioDevice::AudioDevice(Log* log, std::unique_ptr<Impl> impl, bool silent)
    : log_(log), impl_(std::move(impl)), silent_(silent) {}

AudioDevice::~AudioDevice() {
    // The engine holds a plain pointer to the pump, so it must let go before the pump is
    // destroyed.
    if (engine_) engine_->removeSystem(pump_.get());
}

std::unique_ptr<AudioDevice> AudioDevice::open(Log& log, bool forceSilent) {
    if (!forceSilent) {
        if (ALCdevice* dev = alcOpenDevice(nullptr)) {
            auto impl = std::make_unique<Impl>();
            impl->device = dev;
            // OpenAL mixes this device itself: its own limiter keeps the mix from clipping.
            const ALCint limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
            const bool canLimit = alcIsExtensionPresent(dev, "ALC_SOFT_output_limiter") == ALC_TRUE;
            if (impl->start(canLimit ? limited : nullptr)) {
                if (alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) {
                    impl->pauseDevice =
                        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev, "alcDevicePauseSOFT"));
                    impl->resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                        alcGetProcAddress(dev, "alcDeviceResumeSOFT"));
                    if (impl->pauseDevice && impl->resumeDevice) impl->pauseMode = Impl::PauseMode::Device;
                }
                const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
                log.info(std::string("Sound: playing on \"") + (name ? name : "default device") + "\"");
                return std::unique_ptr<AudioDevice>(new AudioDevice(&log, std::move(impl), false));
            }
            // impl's destructor closes the device; fall through to the silent one.
        }
    }
    const std::string why = forceSilent ? "silent mode requested" : "no sound device could be opened";

    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (ALCdevice* dev = openLoopback && render ? openLoopback(nullptr) : nullptr) {
            auto impl = std::make_unique<Impl>();
            impl->device = dev;
            impl->render = render;
            impl->pauseMode = Impl::PauseMode::Render;
            auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            impl->renderFloat =
                supported && supported(dev, kSilentRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) == ALC_TRUE;
            // Our limiter ends this mix; OpenAL's would only clamp it at full scale first.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_MONO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         impl->renderFloat ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         kSilentRate,
                                         ALC_OUTPUT_LIMITER_SOFT,
                                         ALC_FALSE,
                                         0};
            if (impl->start(attributes)) {
                log.info("Sound: " + why + "; sound is silent");
                return std::unique_ptr<AudioDevice>(new AudioDevice(&log, std::move(impl), true));
            }
        }
    }
    log.error("Sound: " + why + " and no silent OpenAL device is available; sound is off");
    return std::unique_ptr<AudioDevice>(new AudioDevice(&log, nullptr, true));
}

// One shared device with neither Impl nor log, for use where no device is installed. With no log
// to write to, code reached without an Impl must test log_ first.
AudioDevice& AudioDevice::none() {
    static AudioDevice device(nullptr, nullptr, true);
    return device;
}

std::shared_ptr<const AudioClip> AudioDevice::clip(const std::string& resolvedPath,
                                                   const ContentFiles& files) {
    if (!impl_) {
        auto empty = std::make_shared<AudioClip>();
        empty->path_ = resolvedPath;
        return empty;
    }
    if (auto it = impl_->clips.find(resolvedPath); it != impl_->clips.end()) return it->second;

    auto c = std::make_shared<AudioClip>();
    c->path_ = resolvedPath;
    c->device_ = impl_->serial;
    impl_->clips.emplace(resolvedPath, c);
    std::string problem;
    if (const auto bytes = files.read(resolvedPath, problem)) {
        auto data = std::make_shared<const std::vector<std::uint8_t>>(bytes->begin(), bytes->end());
        if (impl_->decodeAside && data->size() > kDecodeAsideBytes) {
            try {
                impl_->decoding.push_back(
                    {c, std::async(std::launch::async, [data] { return SoundFile::decode(*data); })});
                c->loading_ = true;
                return c;
            } catch (const std::system_error&) {
                // No thread to be had: decoded here after all.
            }
        }
        const SoundFile file = SoundFile::decode(*data);
        problem = file.ok() ? fill(*c, file) : file.problem();
    }
    if (!problem.empty())
        log_->error("Sound: cannot use \"" + resolvedPath + "\": " + problem + "; it plays nothing");
    return c;
}

std::string AudioDevice::fill(AudioClip& c, const SoundFile& file) {
    impl_->bind();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, file.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, file.samples().data(),
                 static_cast<ALsizei>(file.samples().size() * sizeof(std::int16_t)), file.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return "OpenAL refused its samples";
    }
    c.buffer_ = buffer;
    c.channels_ = file.channels();
    c.sampleRate_ = file.sampleRate();
    c.seconds_ = static_cast<double>(file.frames()) / file.sampleRate();
    return "";
}

void AudioDevice::decodeAside(bool on) {
    if (impl_) impl_->decodeAside = on;
}

void AudioDevice::collectDecoded() {
    if (!impl_) return;
    auto& list = impl_->decoding;
    for (auto it = list.begin(); it != list.end();) {
        if (it->file.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        AudioClip& c = *it->clip;
        const SoundFile file = it->file.get();
        const std::string problem = file.ok() ? fill(c, file) : file.problem();
        c.loading_ = false;
        if (!problem.empty())
            log_->error("Sound: cannot use \"" + c.path() + "\": " + problem + "; it plays nothing");
        impl_->bind();
        for (auto& s : impl_->slots) {
            if (s.waitingFor != &c) continue;
            s.waitingFor = nullptr;
            if (c.empty())
                s.on = false;
            else
                impl_->begin(s, c, effects_, paused_);
        }
        it = list.erase(it);
    }
}

AudioDevice::Voice AudioDevice::play(const AudioClip& clip, const PlaySettings& settings) {
    if (!impl_ || (clip.empty() && !clip.loading()) || clip.device_ != impl_->serial) return 0;
    impl_->bind();
    Impl::Slot* slot = impl_->pickSlot();
    if (!slot) {
        if (!impl_->warnedAllLooping)
            log_->error("Sound: every voice is playing a loop; \"" + clip.path() +
                        "\" and later sounds are dropped");
        impl_->warnedAllLooping = true;
        return 0;
    }
    slot->music = settings.music;
    slot->volume = clampVolume(settings.volume);
    slot->loop = settings.loop;
    slot->pitch = clampPitch(settings.pitch);
    slot->waitingFor = clip.loading() ? &clip : nullptr;
    if (!slot->waitingFor) {
        impl_->begin(*slot, clip, effects_, paused_);
    } else {
        if (!impl_->clocked()) alSourceStop(slot->source);
        slot->heldByPause = false;
    }
    slot->on = true;
    slot->startedAt = ++impl_->plays;
    slot->generation = (slot->generation + 1) & 0xffffffu;
    const auto index = static_cast<std::uint32_t>(slot - impl_->slots.data()) + 1;
    return (slot->generation << 8) | index;
}

void AudioDevice::stop(Voice voice) {
    if (!impl_) return;
    if (Impl::Slot* s = impl_->find(voice)) {
        s->heldByPause = false;
        s->on = false;
        s->waitingFor = nullptr;
        if (impl_->clocked()) return;
        impl_->bind();
        alSourceStop(s->source);
    }
}

void AudioDevice::stopAll() {
    if (!impl_) return;
    impl_->bind();
    for (auto& s : impl_->slots) {
        if (!impl_->clocked()) alSourceStop(s.source);
        s.heldByPause = false;
        s.on = false;
        s.waitingFor = nullptr;
    }
}

// A stale handle gives false, even if its slot is now playing another sound. A paused voice still
// counts as playing.
bool AudioDevice::playing(Voice voice) const {
    if (!impl_) return false;
    const Impl::Slot* s = impl_->find(voice);
    if (!s) return false;
    impl_->bind();
    return impl_->busy(*s);
}

void AudioDevice::setVolume(Voice voice, float volume) {
    if (!impl_) return;
    if (Impl::Slot* s = impl_->find(voice)) {
        impl_->bind();
        s->volume = clampVolume(volume);
        alSourcef(s->source, AL_GAIN, busGain(s->music, s->volume, effects_));
    }
}

void AudioDevice::setEffectsVolume(float volume) {
    if (!impl_) return;
    if (!std::isfinite(volume)) {
        log_->error("Sound: effects volume is not a number; kept the old one");
        return;
    }
    effects_ = std::clamp(volume, 0.0f, 1.0f);
    impl_->bind();
    for (auto& s : impl_->slots)
        if (!s.music) alSourcef(s.source, AL_GAIN, busGain(false, s.volume, effects_));
}

void AudioDevice::setPitch(Voice voice, float pitch) {
    if (!impl_) return;
    if (Impl::Slot* s = impl_->find(voice)) {
        // Stored in the slot as well, because the clocked device uses it to work out when the
        // voice ends.
        s->pitch = clampPitch(pitch);
        if (impl_->clocked()) return;
        impl_->bind();
        alSourcef(s->source, AL_PITCH, s->pitch);
    }
}

int AudioDevice::playingCount() const {
    if (!impl_) return 0;
    impl_->bind();
    return static_cast<int>(std::count_if(impl_->slots.begin(), impl_->slots.end(),
                                          [this](const auto& s) { return impl_->busy(s); }));
}

void AudioDevice::setPaused(bool paused) {
    muted_ = paused;
    applyPause(muted_ || held_);
}

void AudioDevice::setHeld(bool held) {
    held_ = held;
    applyPause(muted_ || held_);
}

void AudioDevice::applyPause(bool paused) {
    if (!impl_ || paused == paused_) return;
    paused_ = paused;
    impl_->bind();
    switch (impl_->pauseMode) {
        case Impl::PauseMode::Device:
            (paused ? impl_->pauseDevice : impl_->resumeDevice)(impl_->device);
            break;
        case Impl::PauseMode::Render:
            break;  // advance() stops mixing while paused
        case Impl::PauseMode::Sources:
            for (auto& s : impl_->slots) {
                if (paused && impl_->state(s) == AL_PLAYING) {
                    alSourcePause(s.source);
                    s.heldByPause = true;
                } else if (!paused && s.heldByPause) {
                    alSourcePlay(s.source);
                    s.heldByPause = false;
                }
            }
            break;
    }
}

void AudioDevice::setMasterVolume(float volume) {
    if (!impl_) return;
    if (!std::isfinite(volume)) {
        log_->error("Sound: master volume is not a number; kept the old one");
        return;
    }
    master_ = std::clamp(volume, 0.0f, 1.0f);
    impl_->bind();
    // The listener's gain acts on the whole context, so it covers music as well as effects.
    alListenerf(AL_GAIN, master_);
}

void AudioDevice::advance(double seconds) {
    if (!impl_ || !impl_->render || !(seconds > 0.0)) return;
    if (impl_->clocked()) {
        if (paused_) return;
        // A voice ends once its clip has played through at its pitch; the source never moves.
        for (auto& s : impl_->slots) {
            if (!s.on || s.loop || s.waitingFor) continue;
            s.played += std::min(seconds, kMaxAdvance) * static_cast<double>(s.pitch);
            if (s.played >= s.length) s.on = false;
        }
        return;
    }
    // The pause stops the mix, but a recording goes on hearing the silence, in time with the game.
    if (paused_ && !impl_->recorder) return;
    impl_->bind();
    const double frames = seconds * kSilentRate + impl_->renderCarry;
    auto whole = static_cast<long>(frames);
    impl_->renderCarry = frames - static_cast<double>(whole);
    if (paused_) {
        impl_->flushLimiter();
        impl_->recorder->writeSilence(static_cast<size_t>(whole));
        return;
    }
    constexpr long kChunk = 4096;
    impl_->mix.resize(kChunk);
    while (whole > 0) {
        const long n = std::min(whole, kChunk);
        const auto count = static_cast<size_t>(n);
        if (impl_->renderFloat) {
            impl_->render(impl_->device, impl_->mix.data(), static_cast<ALCsizei>(n));
        } else {
            impl_->scratch.resize(count);
            impl_->render(impl_->device, impl_->scratch.data(), static_cast<ALCsizei>(n));
            for (size_t i = 0; i < count; ++i)
                impl_->mix[i] = static_cast<float>(impl_->scratch[i]) / 32768.0f;
        }
        impl_->scratch.clear();
        impl_->limiter.process(impl_->mix.data(), count, impl_->scratch);
        if (impl_->recorder) impl_->recorder->write(impl_->scratch.data(), impl_->scratch.size());
        whole -= n;
    }
}

// Needs the silent device, since only there do the mixed samples pass through this code. Having a
// recorder also makes clocked() false, which switches advance() from counting to mixing.
bool AudioDevice::record(const std::string& wavPath) {
    if (!impl_ || !impl_->render) {
        if (log_) log_->error("Sound: \"" + wavPath + "\" is not recorded: only the silent device records");
        return false;
    }
    // Finishes a recording already under way, so its file gets correct sizes before the recorder
    // is replaced.
    endRecording();
    impl_->recorder = WavRecorder::open(wavPath, kSilentRate);
    if (!impl_->recorder) {
        log_->error("Sound: cannot write \"" + wavPath + "\"");
        return false;
    }
    return true;
}

bool AudioDevice::endRecording() {
    if (!impl_ || !impl_->recorder) return true;
    impl_->flushLimiter();
    const bool ok = impl_->recorder->finish();
    if (!ok)
        log_->error("Sound: writing \"" + impl_->recorder->path() + "\" failed; the recording is incomplete");
    impl_->recorder.reset();
    return ok;
}

// Hands ownership to the engine's services and returns a reference for immediate use. A null
// device removes the installed one and gives the shared none() device.
AudioDevice& AudioDevice::install(Engine& engine, std::unique_ptr<AudioDevice> device) {
    if (!device) {
        engine.services().reset<AudioDevice>();
        return none();
    }
    // Taken before the move, which empties the pointer but leaves the device where it is.
    AudioDevice& d = *device;
    engine.services().set<AudioDevice>(std::move(device));
    // Lets the destructor know which engine to remove the pump from.
    d.engine_ = &engine;
    d.pump_ = std::make_unique<Pump>(d);
    engine.addSystem(d.pump_.get());
    return d;
}

AudioDevice& audioOf(const Engine& engine) {
    return engine.services().get<AudioDevice>();
}

}  // namespace platform
