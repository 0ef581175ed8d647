#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A sound loaded by one AudioDevice (AudioDevice::clip). An empty clip, left by a missing or
// broken file, plays nothing.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file it was loaded from, as given to AudioDevice::clip.
    const std::string& path() const { return path_; }
    // True when there is nothing to play (yet: see loading()).
    bool empty() const { return buffer_ == 0; }
    // True while its file is still being decoded aside (AudioDevice::decodeAside); a voice started
    // on it meanwhile begins once it is ready.
    bool loading() const { return loading_; }
    // Length in seconds at pitch 1; 0 when empty.
    double seconds() const { return seconds_; }
    // 1 (mono) or 2 (stereo); 0 when empty.
    int channels() const { return channels_; }
    // Samples per second per channel; 0 when empty.
    int sampleRate() const { return sampleRate_; }

private:
    friend class AudioDevice;

    std::string path_;
    unsigned buffer_ = 0;  // OpenAL buffer name, owned by the device
    bool loading_ = false;
    std::uint64_t device_ = 0;  // serial of the device that owns the buffer
    double seconds_ = 0.0;
    int channels_ = 0;
    int sampleRate_ = 0;
};

}  // namespace platform
