// Drawing a textured quad straight into a software target: where turned, flipped and clipped
// pictures land, and how tint and alpha blend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/render/SurfaceQuad.hpp"
#include "platform/render/TexelOutline.hpp"

namespace {

using platform::SurfaceQuad;
using Quad = std::array<glm::vec2, 4>;

// Surfaces come from SDL and must go back through SDL_FreeSurface, not delete. Holding them in a
// unique_ptr also frees them when a failed ASSERT leaves a test early.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The same value that target() fills with, so a pixel reading grey is one the draw left alone. The
// two must change together.
constexpr uint32_t grey = 0xff404040;
constexpr uint32_t red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff, white = 0xffffffff;
// The texture corners in the order of the quad's corners: top-left, top-right, bottom-right,
// bottom-left of the picture.
const Quad whole{glm::vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// A 2 x 2 picture: red, green over blue, white (ARGB8888).
Surface picture(uint32_t topLeft = red, uint32_t topRight = green, uint32_t bottomLeft = blue,
                uint32_t bottomRight = white) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* p = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include padding, so the step to the second row is taken from
    // it rather than assumed to be 2 pixels.
    const int row = s->pitch / 4;
    p[0] = topLeft;
    p[1] = topRight;
    p[row] = bottomLeft;
    p[row + 1] = bottomRight;
    return s;
}

Surface target(uint32_t format = SDL_PIXELFORMAT_ARGB8888, int side = 64) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format));
    // SDL_MapRGBA packs the grey for the surface's own layout, so an ABGR or XRGB target starts
    // from the same colour as the ARGB one.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0x40, 0x40, 0x40, 0xff));
    return s;
}

// The pixel as 0xAARRGGBB whatever the surface's layout (alpha 255 where it keeps none).
uint32_t at(const Surface& s, float x, float y) {
    // The row offset is in bytes, so it is added before the cast to 32-bit pixels. Coordinates are
    // cut to whole pixels (32.9 reads column 32) and are not range checked: callers must stay on a
    // surface with 4 bytes per pixel.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<int>(y) * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x)], s->format, &r, &g, &b, &a);
    return (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// A square of `side` pixels centred on `c`, turned clockwise on screen by `degrees`, corners from
// its top-left on.
Quad square(glm::vec2 c, float side, float degrees) {
    const float a = glm::radians(degrees);
    // x is the square's own rightward axis and y its downward one. Screen y grows downward, so at
    // 90 degrees x becomes (0, 1), right turns into down, and the turn is clockwise.
    const glm::vec2 x{std::cos(a), std::sin(a)}, y{-std::sin(a), std::cos(a)};
    const float h = side * 0.5f;
    // Unturned, with centre (32, 32) and side 40, this gives (12, 12), (52, 12), (52, 52), (12,
    // 52). The order must match that of the texture corners in `whole`.
    return {c - h * x - h * y, c + h * x - h * y, c + h * x + h * y, c - h * x + h * y};
}

// Where a point of the square (each coordinate -1..1 from its centre) lands on screen.
glm::vec2 onSquare(glm::vec2 c, float side, float degrees, glm::vec2 k) {
    // The axes must be built exactly as in square(), or the probes would not follow the drawn
    // picture. With side 40 and no turn, k = (-0.5, -0.5) is 10 pixels left of and above the
    // centre.
    const float a = glm::radians(degrees);
    const glm::vec2 x{std::cos(a), std::sin(a)}, y{-std::sin(a), std::cos(a)};
    return c + side * 0.5f * (k.x * x + k.y * y);
}

// Full white at full alpha leaves the picture's colours and alpha as they are.
const SDL_Color plain{255, 255, 255, 255};
const SDL_Rect everywhere{0, 0, 64, 64};

// The parameter is the turn in degrees.
class TurnedSquare : public ::testing::TestWithParam<float> {};

TEST_P(TurnedSquare, EachQuarterOfThePictureLandsWhereTheTurnTakesIt) {
    const float degrees = GetParam();
    const glm::vec2 c{32.0f, 32.0f};
    const auto src = picture();
    const auto dst = target();
    ASSERT_TRUE(SurfaceQuad::draw(dst.get(), everywhere, src.get(), square(c, 40.0f, degrees), whole, plain));
    // Probes are given in the square's own frame, so one set of expectations holds for every
    // angle.
    const auto look = [&](glm::vec2 k) {
        const glm::vec2 q = onSquare(c, 40.0f, degrees, k);
        return at(dst, q.x, q.y);
    };
    // Half way out is the middle of each quarter, 10 pixels from the seams and from the outer
    // sides, so edge rounding cannot decide the result.
    EXPECT_EQ(look({-0.5f, -0.5f}), red);
    EXPECT_EQ(look({0.5f, -0.5f}), green);
    EXPECT_EQ(look({-0.5f, 0.5f}), blue);
    EXPECT_EQ(look({0.5f, 0.5f}), white);
    // Just inside each corner, and just outside each side.
    EXPECT_EQ(look({-0.9f, -0.9f}), red);
    EXPECT_EQ(look({0.9f, 0.9f}), white);
    // 1.15 times the half side of 20 is 23 pixels: 3 beyond the side, yet still on the 64-pixel
    // target when measured from its centre.
    for (const glm::vec2 k : {glm::vec2{1.15f, 0.0f}, {-1.15f, 0.0f}, {0.0f, 1.15f}, {0.0f, -1.15f}})
        EXPECT_EQ(look(k), grey) << k.x << ", " << k.y;
    // The target's corners are about 45 pixels from the centre, while the square's corners reach
    // about 28, so no angle may touch them.
    EXPECT_EQ(at(dst, 0, 0), grey);
    EXPECT_EQ(at(dst, 63, 63), grey);
}

// 0 keeps the sides parallel to the axes. 90 does so too, but its cosine in float is a tiny value
// rather than exactly zero. The others give slanted edges, in both directions of turn.
INSTANTIATE_TEST_SUITE_P(Angles, TurnedSquare, ::testing::Values(0.0f, 30.0f, 90.0f, 137.0f, -60.0f));

TEST(SurfaceQuadTest, SwappedTexturePointsFlip) {
    const glm::vec2 c{32.0f, 32.0f};
    const auto src = picture();
    auto dst = target();
    // Left and right texture points change places while the screen corners stay put: the top-left
    // corner now takes texture point (1, 0), green, and the bottom-right one (0, 1), blue.
    const Quad mirrored{glm::vec2{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    ASSERT_TRUE(
        SurfaceQuad::draw(dst.get(), everywhere, src.get(), square(c, 40.0f, 30.0f), mirrored, plain));
    glm::vec2 q = onSquare(c, 40.0f, 30.0f, {-0.5f, -0.5f});
    EXPECT_EQ(at(dst, q.x, q.y), green);
    q = onSquare(c, 40.0f, 30.0f, {0.5f, 0.5f});
    EXPECT_EQ(at(dst, q.x, q.y), blue);

    // A fresh target, so the second picture is not judged against pixels left by the first. The
    // assignment frees the old surface.
    dst = target();
    // Top and bottom change places: the top-left corner takes texture point (0, 1), which is blue.
    const Quad upsideDown{glm::vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_TRUE(
        SurfaceQuad::draw(dst.get(), everywhere, src.get(), square(c, 40.0f, 30.0f), upsideDown, plain));
    q = onSquare(c, 40.0f, 30.0f, {-0.5f, -0.5f});
    EXPECT_EQ(at(dst, q.x, q.y), blue);
}

TEST(SurfaceQuadTest, NothingChangesOutsideTheClip) {
    const auto src = picture(white, white, white, white);
    const auto dst = target();
    // An SDL_Rect's right and bottom ends are exclusive: this one holds columns 20 to 43 and rows
    // 0 to 39. The probes sit on both sides of those limits, 43 against 44 and 39 against 40.
    const SDL_Rect clip{20, 0, 24, 40};
    // The square covers all five probed points, so a grey one among them can come from the clip
    // alone. For instance (19, 30) is 13 pixels left of the centre, well within the half side of
    // 25.
    ASSERT_TRUE(SurfaceQuad::draw(dst.get(), clip, src.get(), square({32, 32}, 50.0f, 20.0f), whole, plain));
    EXPECT_EQ(at(dst, 20, 30), white);
    EXPECT_EQ(at(dst, 43, 39), white);
    EXPECT_EQ(at(dst, 19, 30), grey);
    EXPECT_EQ(at(dst, 44, 30), grey);
    EXPECT_EQ(at(dst, 32, 40), grey);

    // Wholly outside the clip, or off the target: drawn, as nothing.
    const auto untouched = target();
    // Turned by 45 degrees the square reaches about 7 pixels from (40, 40), far from a clip that
    // ends at 10. An empty result still counts as success, unlike the refusals tested further
    // down.
    EXPECT_TRUE(SurfaceQuad::draw(untouched.get(), SDL_Rect{0, 0, 10, 10}, src.get(),
                                  square({40, 40}, 10.0f, 45.0f), whole, plain));
    EXPECT_TRUE(SurfaceQuad::draw(untouched.get(), everywhere, src.get(), square({-50, 200}, 30.0f, 45.0f),
                                  whole, plain));
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) ASSERT_EQ(at(untouched, x, y), grey);
}

// The texel is 0xAARRGGBB but `mod` lists red, green, blue, alpha. `expected` has no alpha, which
// is checked separately.
struct BlendCase {
    const char* name;
    uint32_t texel;
    SDL_Color mod;
    uint32_t expected;  // over grey 0x404040
};

class Blending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blending, TintAndAlphaBlendOverWhatIsThere) {
    const BlendCase& k = GetParam();
    const auto src = picture(k.texel, k.texel, k.texel, k.texel);
    // The three layouts are alpha in the top byte, no alpha, and red and blue exchanged. The
    // "opaque" case has three different channel values, so a channel written to the wrong place
    // shows.
    for (const uint32_t format :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        // Each format needs its own fresh grey: a second blend over the first result would give
        // another colour.
        const auto dst = target(format);
        ASSERT_TRUE(SurfaceQuad::draw(dst.get(), everywhere, src.get(), square({32, 32}, 30.0f, 45.0f), whole,
                                      k.mod));
        const uint32_t got = at(dst, 32, 32);
        for (int shift : {0, 8, 16}) {
            const int want = static_cast<int>((k.expected >> shift) & 0xff);
            const int have = static_cast<int>((got >> shift) & 0xff);
            // One step of slack for rounding. Alpha 128 of white over 64 is (255 * 128 + 64 * 127)
            // / 255, about 159.9, against the wanted 160. For "tintAndAlpha", green is (255 * 64 +
            // 64 * 191) / 255, about 111.9, against 0x70 = 112.
            EXPECT_NEAR(have, want, 1) << SDL_GetPixelFormatName(format) << " channel " << shift;
        }
        // This holds for the clear texel too: source alpha weighs the colours but must not make
        // the target see-through.
        EXPECT_EQ(got >> 24, 0xffu) << "an opaque target stays opaque";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(BlendCase{"opaque", 0xff204080, plain, 0x204080},
                      BlendCase{"clear", 0x00ffffff, plain, 0x404040},
                      // Half of white over grey: (255 + 64) / 2.
                      BlendCase{"halfAlphaTexel", 0x80ffffff, plain, 0xa0a0a0},
                      BlendCase{"halfAlphaMod", 0xffffffff, SDL_Color{255, 255, 255, 128}, 0xa0a0a0},
                      BlendCase{"tint", 0xffffffff, SDL_Color{255, 128, 0, 255}, 0xff8000},
                      BlendCase{"tintAndAlpha", 0xff00ffff, SDL_Color{255, 255, 255, 64}, 0x307070},
                      BlendCase{"transparentByMod", 0xffffffff, SDL_Color{0, 0, 0, 0}, 0x404040}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceQuadTest, APictureFarLargerThanTheTargetCoversItAll) {
    const auto src = picture(white, white, white, white);
    const auto dst = target();
    // The corners lie hundreds of millions of pixels away, where neighbouring floats are 16 to 64
    // apart. The corners are therefore rounded by whole pixels, and the draw must still accept
    // them as a square and fill only what the target holds.
    ASSERT_TRUE(
        SurfaceQuad::draw(dst.get(), everywhere, src.get(), square({32, 32}, 1e9f, 30.0f), whole, plain));
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) ASSERT_EQ(at(dst, x, y), white) << x << ", " << y;
}

TEST(SurfaceQuadTest, RefusesWhatItCannotDraw) {
    const auto src = picture();
    const auto dst = target();
    Quad bent = square({32, 32}, 20.0f, 10.0f);
    // Moving one corner by 6 pixels leaves opposite sides unequal, so the shape is no longer a
    // parallelogram.
    bent[2] += glm::vec2{6.0f, 0.0f};
    EXPECT_FALSE(SurfaceQuad::draw(dst.get(), everywhere, src.get(), bent, whole, plain));
    // Opposite corners still add up equally, (10, 10) + (30, 30) = (20, 20) + (20, 20), so this
    // passes as a parallelogram. Its area is zero, though, and no screen point can be traced back
    // to one texture point.
    const Quad line{glm::vec2{10, 10}, {20, 20}, {30, 30}, {20, 20}};
    EXPECT_FALSE(SurfaceQuad::draw(dst.get(), everywhere, src.get(), line, whole, plain));
    Quad lost = square({32, 32}, 20.0f, 10.0f);
    // Comparisons with NaN are false, so a test of the form "difference above the limit" would let
    // this corner through. It needs to be refused explicitly.
    lost[1].x = std::nanf("");
    EXPECT_FALSE(SurfaceQuad::draw(dst.get(), everywhere, src.get(), lost, whole, plain));
    // As a source this layout is refused, although the blending test draws into a target of the
    // same format.
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(
        SurfaceQuad::draw(dst.get(), everywhere, other.get(), square({32, 32}, 20.0f, 10.0f), whole, plain));
    Surface shallow(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(SurfaceQuad::draw(shallow.get(), everywhere, src.get(), square({32, 32}, 20.0f, 10.0f),
                                   whole, plain));
    // Four of the refused calls were aimed at `dst`. Refusal has to come before the first pixel is
    // written, so it must still be all grey.
    for (int y = 0; y < 64; y += 5)
        for (int x = 0; x < 64; x += 5) ASSERT_EQ(at(dst, x, y), grey);
}

// A picture with opaque, clear and half-clear stretches in every row, so that a walk eight pixels
// a step meets all three kinds of run, and their edges, at any turn.
Surface patchwork(int side) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    uint32_t noise = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int kind = ((x / 7) + (y / 5)) % 3;
            const uint32_t alpha = kind == 0 ? 0xffu : kind == 1 ? 0u : (noise >> 24);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (alpha << 24) | (noise & 0xffffff);
        }
    return s;
}

// Eight pixels a step and one by one give the same pixels: the same texels, the same blends, the
// same ends of each row. Big enough to be drawn in bands on several threads too.
TEST(SurfaceQuadTest, WideStepsDrawWhatSingleStepsDraw) {
    if (!SurfaceQuad::wideSteps(true)) GTEST_SKIP() << "this processor has no wide steps";
    const auto src = patchwork(157);
    const SDL_Rect all{0, 0, 400, 400};
    for (const float degrees : {0.0f, 3.0f, 45.0f, 90.0f, 171.0f, -33.0f})
        for (const float side : {97.0f, 157.0f, 370.0f}) {
            std::vector<uint32_t> drawn[2];
            for (const bool wideOn : {true, false}) {
                SurfaceQuad::wideSteps(wideOn);
                const auto dst = target(SDL_PIXELFORMAT_XRGB8888, 400);
                ASSERT_TRUE(SurfaceQuad::draw(dst.get(), all, src.get(),
                                              square({200.3f, 199.6f}, side, degrees), whole, plain));
                const auto* px = static_cast<const uint32_t*>(dst->pixels);
                drawn[wideOn].assign(px, px + 400 * (dst->pitch / 4));
            }
            EXPECT_EQ(drawn[0], drawn[1]) << degrees << " degrees, " << side << " pixels";
        }
    SurfaceQuad::wideSteps(true);
}

// A disc on a clear square, and a few lone texels in its corners: what an outline keeps.
Surface discWithStrays(int side) {
    Surface s = patchwork(side);
    auto* px = static_cast<uint32_t*>(s->pixels);
    const int row = s->pitch / 4;
    const float r = side * 0.4f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (std::hypot(x + 0.5f - side * 0.5f, y + 0.5f - side * 0.5f) > r) px[y * row + x] &= 0x00ffffff;
    px[2 * row + 3] = red;
    px[(side - 1) * row + side - 1] = 0x01ffffff;  // all but clear
    return s;
}

// Rows walked only inside the picture's outline draw every pixel that walking them whole draws.
TEST(SurfaceQuadTest, AnOutlineSkipsOnlyClearTexels) {
    const auto src = discWithStrays(101);
    const platform::TexelOutline outline = platform::TexelOutline::of(src.get());
    ASSERT_FALSE(outline.empty());
    const SDL_Rect all{0, 0, 300, 300};
    for (const float degrees : {0.0f, 7.0f, 45.0f, 90.0f, 200.0f})
        for (const float side : {60.0f, 101.0f, 290.0f}) {
            std::vector<uint32_t> drawn[2];
            for (const bool outlined : {false, true}) {
                const auto dst = target(SDL_PIXELFORMAT_XRGB8888, 300);
                ASSERT_TRUE(SurfaceQuad::draw(dst.get(), all, src.get(),
                                              square({150.2f, 149.7f}, side, degrees), whole, plain,
                                              outlined ? &outline : nullptr));
                const auto* px = static_cast<const uint32_t*>(dst->pixels);
                drawn[outlined].assign(px, px + 300 * (dst->pitch / 4));
            }
            EXPECT_EQ(drawn[0], drawn[1]) << degrees << " degrees, " << side << " pixels";
        }
    // A picture with nothing to show has an empty outline, and drawing it changes nothing.
    const auto clear = picture(0, 0, 0, 0);
    const platform::TexelOutline none = platform::TexelOutline::of(clear.get());
    EXPECT_TRUE(none.empty());
    const auto dst = target();
    EXPECT_TRUE(SurfaceQuad::draw(dst.get(), everywhere, clear.get(), square({32, 32}, 40.0f, 20.0f), whole,
                                  plain, &none));
    EXPECT_EQ(at(dst, 32, 32), grey);
}

}  // namespace
