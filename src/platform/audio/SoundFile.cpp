#include "platform/audio/SoundFile.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

// stb_vorbis is one file, declarations and implementation; it is compiled here and nowhere else.
// Only the pull decoder from memory is used: the file is read through SDL like every other asset.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= n && std::memcmp(bytes.data(), tag, n) == 0;
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting from 0.
std::uint32_t oggCrc(const std::uint8_t* data, std::size_t size, std::size_t crcAt) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = i >= crcAt && i < crcAt + 4 ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xffu];
    }
    return crc;
}

// The decoder reads past a damaged page and stops quietly where a file is cut short, so the pages
// are checked first: each whole, with its checksum, numbered without a gap, and the last one marked
// as the stream's end.
std::string checkOggPages(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHeader = 27;  // up to and with the segment count
    std::size_t at = 0;
    std::uint8_t lastFlags = 0;
    std::uint32_t sequence = 0;
    while (at < bytes.size()) {
        const std::uint8_t* page = bytes.data() + at;
        const std::size_t left = bytes.size() - at;
        const std::string where = " at byte " + std::to_string(at);
        if (left >= 4 && std::memcmp(page, "OggS", 4) != 0) return "it is damaged (no Ogg page" + where + ")";
        if (left < kHeader || left < kHeader + page[26]) return "it is cut short (in the page" + where + ")";
        std::size_t size = kHeader + page[26];
        for (std::size_t s = 0; s < page[26]; ++s) size += page[kHeader + s];
        if (left < size) return "it is cut short (in the page" + where + ")";
        if (oggCrc(page, size, 22) != le32(page + 22))
            return "it is damaged (the page" + where + " fails its checksum)";
        // Pages are numbered: a gap is a page lost from the middle.
        if (at > 0 && le32(page + 18) != sequence + 1)
            return "it is damaged (a page is missing before byte " + std::to_string(at) + ")";
        sequence = le32(page + 18);
        lastFlags = page[5];
        at += size;
    }
    if (!(lastFlags & 0x04u)) return "it is cut short (its last page is missing)";
    return {};
}

}  // namespace

SoundFile SoundFile::failed(std::string problem) {
    SoundFile f;
    f.problem_ = std::move(problem);
    return f;
}

SoundFile SoundFile::read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return failed("no such file");
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return failed(std::string("it cannot be opened (") + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(file);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::size_t got = bytes.empty() ? 0 : SDL_RWread(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    if (size < 0 || got != bytes.size()) return failed("it cannot be read");
    return decode(bytes);
}

SoundFile SoundFile::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return failed("it is empty");
    if (startsWith(bytes, "OggS")) return decodeVorbis(bytes);
    if (startsWith(bytes, "RIFF")) return decodeWav(bytes);
    return failed("it is neither an Ogg Vorbis nor a WAV file");
}

SoundFile SoundFile::decodeVorbis(const std::vector<std::uint8_t>& bytes) {
    if (std::string pages = checkOggPages(bytes); !pages.empty()) return failed(pages);
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return failed("it is too large");

    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return failed("it holds no Vorbis sound (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    SoundFile f;
    // More than two channels are mixed down to stereo, as the WAV reader does.
    f.channels_ = std::min(info.channels, 2);
    f.rate_ = static_cast<int>(info.sample_rate);
    f.samples_.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(v)) *
                       static_cast<std::size_t>(f.channels_));
    std::array<short, 4096> chunk{};
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(v, f.channels_, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        f.samples_.insert(f.samples_.end(), chunk.begin(), chunk.begin() + frames * f.channels_);
    }
    error = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (error != VORBIS__no_error)
        return failed("its sound is damaged (decoder error " + std::to_string(error) + ")");
    if (f.samples_.empty()) return failed("it holds no samples");
    return f;
}

namespace {

// What is wrong with the chunks of a RIFF WAVE file, or "": a chunk must not claim more bytes than
// the file holds (SDL would take a data chunk's word for it and reach past the end).
std::string wavChunkProblem(std::string_view bytes) {
    const auto word = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "not a RIFF WAVE file";
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = word(at + 4);
        if (size > bytes.size() - at - 8)
            return "its \"" + std::string(bytes.substr(at, 4)) + "\" chunk claims " + std::to_string(size) +
                   " bytes, more than the file holds";
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return {};
}

}  // namespace

SoundFile SoundFile::decodeWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return failed("it is too large");
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (std::string problem = wavChunkProblem(view); !problem.empty()) return failed(problem);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!mem || !SDL_LoadWAV_RW(mem, 1, &spec, &data, &length))
        return failed(std::string("it is not a readable WAV file (") + SDL_GetError() + ")");
    std::vector<Uint8> raw(data, data + length);
    SDL_FreeWAV(data);

    SoundFile f;
    f.channels_ = std::min<int>(spec.channels, 2);
    f.rate_ = spec.freq;
    if (spec.format != AUDIO_S16SYS || spec.channels != f.channels_) {
        SDL_AudioCVT cvt;
        const int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                             static_cast<Uint8>(f.channels_), spec.freq);
        if (needed < 0) return failed("its sample format is not supported");
        if (needed > 0) {
            cvt.len = static_cast<int>(raw.size());
            raw.resize(raw.size() * static_cast<std::size_t>(cvt.len_mult));
            cvt.buf = raw.data();
            if (SDL_ConvertAudio(&cvt) != 0) return failed("its samples could not be converted");
            raw.resize(static_cast<std::size_t>(cvt.len_cvt));
        }
    }
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(f.channels_);
    f.samples_.resize(raw.size() / frameBytes * static_cast<std::size_t>(f.channels_));
    // Nothing to copy from an empty buffer, which may have no address at all.
    if (f.samples_.empty()) return failed("it holds no samples");
    std::memcpy(f.samples_.data(), raw.data(), f.samples_.size() * 2u);
    return f;
}

}  // namespace platform
