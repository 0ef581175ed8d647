// Decoding sound files: the committed Ogg clips keep their rate and length exactly, and a damaged
// or cut Ogg file is refused with a reason instead of playing noise, a stub or crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.hpp"

using platform::SoundFile;

namespace {

const std::string kAssets = std::string(ORBIT_CONTENT_DIR) + "/assets/";

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where each Ogg page starts (walked by the capture pattern, as the pages are well formed).
std::vector<std::size_t> pageStarts(const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 27 <= b.size();) {
        starts.push_back(at);
        std::size_t size = 27u + b[at + 26];
        for (std::size_t s = 0; s < b[at + 26]; ++s) size += b[at + 27 + s];
        at += size;
    }
    return starts;
}

// One Ogg page, start and end of its stream, holding `body` (under 255 bytes), with its checksum
// computed bit by bit.
std::vector<std::uint8_t> onePage(const std::string& body) {
    std::vector<std::uint8_t> p = {'O', 'g', 'g', 'S', 0, 0x06};
    p.resize(26, 0);
    p.push_back(1);
    p.push_back(static_cast<std::uint8_t>(body.size()));
    p.insert(p.end(), body.begin(), body.end());
    std::uint32_t crc = 0;
    for (std::uint8_t byte : p) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        p[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    return p;
}

}  // namespace

TEST(SoundFile, OggClipsDecodeToTheirRateAndExactLength) {
    struct Case {
        const char* file;
        int rate;
        std::size_t frames;  // as the generators made them
    };
    for (const Case c : {Case{"sfx/jump.ogg", 44100, 6615}, Case{"sfx/button.ogg", 44100, 1543},
                         Case{"music/run.ogg", 22050, 2015999}}) {
        SCOPED_TRACE(c.file);
        const SoundFile f = SoundFile::read(kAssets + c.file);
        ASSERT_TRUE(f.ok()) << f.problem();
        EXPECT_EQ(f.channels(), 1);
        EXPECT_EQ(f.sampleRate(), c.rate);
        EXPECT_EQ(f.frames(), c.frames);
        // Not silence: the decoder's output, not an empty buffer of the right size.
        int peak = 0;
        for (std::int16_t s : f.samples()) peak = std::max(peak, s < 0 ? -s : static_cast<int>(s));
        EXPECT_GT(peak, 3000);
    }
}

TEST(SoundFile, DamagedOrCutOggFilesAreRefusedWithTheReason) {
    const std::vector<std::uint8_t> good = bytesOf(kAssets + "sfx/coin.ogg");
    const std::vector<std::size_t> pages = pageStarts(good);
    ASSERT_GE(pages.size(), 4u);
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    auto flipped = [&](std::size_t at) {
        auto b = good;
        b[at] ^= 0x5a;
        return b;
    };
    auto withTail = [&](const std::string& tail) {
        auto b = good;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut in a page", cut(good.size() / 2), "cut short"},
        {"cut in the first header", cut(20), "cut short"},
        {"last page gone", cut(pages.back()), "cut short"},
        {"a sound byte changed", flipped(good.size() - 40), "damaged"},
        {"a header byte changed", flipped(pages[0] + 30), "damaged"},
        {"junk after the end", withTail("not a page at all"), "damaged"},
        {"a sound page gone",
         [&] {
             auto b = good;
             b.erase(b.begin() + static_cast<long>(pages[2]), b.begin() + static_cast<long>(pages[3]));
             return b;
         }(),
         "damaged"},
        {"pages that hold no Vorbis", onePage("hello, this is not a sound"), "no Vorbis"},
        {"not a sound file", {'h', 'e', 'l', 'l', 'o'}, "neither"},
        {"empty", {}, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundFile f = SoundFile::decode(c.bytes);
        EXPECT_FALSE(f.ok());
        EXPECT_NE(f.problem().find(c.reason), std::string::npos) << f.problem();
        EXPECT_TRUE(f.samples().empty());
        EXPECT_EQ(f.frames(), 0u);
    }
    EXPECT_TRUE(SoundFile::decode(good).ok());
}
