#include "platform/render/PictureHeader.hpp"

#include <cstdint>

namespace platform {

std::string PictureHeader::pngProblem(std::string_view bytes) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the IHDR chunk: its length (13), its name, the width and the height.
    if (bytes.substr(0, 8) != signature) return "not a PNG picture (only PNG and SVG are drawn)";
    // Cut short before its size: nothing to fear, and the decoder says it is broken.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return {};
    const auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0) return "a PNG of no pixels";
    if (w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide))
        return std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
               std::to_string(maxSide) + " on a side";
    return {};
}

}  // namespace platform
