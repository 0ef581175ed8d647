#pragma once
#include <string>
#include <string_view>

namespace platform {

// What a PNG file says about itself, read before anything decodes it: a decoder takes the header's
// word for the size and would try to hold 30000 x 30000 pixels (3.5 GB) before failing.
class PictureHeader {
public:
    // The longest side a PNG may have, in pixels (SVG pictures are rasterised at most 4096 wide).
    static constexpr int maxSide = 8192;

    // Empty when `bytes` start as a PNG whose size is at most maxSide on either side (or that ends
    // before its size, for the decoder to call broken), else what is wrong ("20000 x 20000 pixels,
    // more than 8192 on a side").
    static std::string pngProblem(std::string_view bytes);
};

}  // namespace platform
