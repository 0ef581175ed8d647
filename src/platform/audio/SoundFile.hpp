#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A sound file's samples, decoded: Ogg Vorbis (the game's clips) or PCM WAV, told apart by their
// first bytes, not by the file name. A file that is missing, cut short or damaged gives no samples
// and a problem that says what is wrong with it.
class SoundFile {
public:
    // Reads (a regular file only, never a FIFO) and decodes the whole file at `path`.
    static SoundFile read(const std::string& path);
    // Decodes a file's bytes already in memory (`bytes` are not kept).
    static SoundFile decode(const std::vector<std::uint8_t>& bytes);

    // What is wrong with the file, "" when it decoded.
    const std::string& problem() const { return problem_; }
    bool ok() const { return problem_.empty(); }
    // 16-bit samples, channels interleaved; empty unless ok().
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // 1 (mono) or 2 (stereo); 0 unless ok().
    int channels() const { return channels_; }
    // Samples per second per channel; 0 unless ok().
    int sampleRate() const { return rate_; }
    // Samples per channel.
    std::size_t frames() const {
        return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
    }

private:
    static SoundFile failed(std::string problem);
    static SoundFile decodeVorbis(const std::vector<std::uint8_t>& bytes);
    static SoundFile decodeWav(const std::vector<std::uint8_t>& bytes);

    std::string problem_;
    std::vector<std::int16_t> samples_;
    int channels_ = 0;
    int rate_ = 0;
};

}  // namespace platform
