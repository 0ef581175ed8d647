// Pictures that are missing or broken, SVG rasterisation sizes, screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/render/PictureCache.hpp"
#include "render/RenderFixture.hpp"

using namespace render_test;

namespace {

struct BadPicture {
    const char* name;
    const char* file;
    const char* logged;  // start of the one line it logs
};

class BadPictureTest : public RenderTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictureTest, DrawsAMagentaPlaceholderAndLogsOnce) {
    camera();
    auto& s = sprite(GetParam().file);
    s.color = {0.0f, 1.0f, 0.0f, 1.0f};  // a tint does not hide the stand-in
    platform::FramePixels f;
    // Five frames, so that a message logged on each draw would be counted five times.
    for (int i = 0; i < 5; ++i) f = frame();
    // Multiplied by the green tint, magenta would come out black: (1, 0, 1) times (0, 1, 0) is (0,
    // 0, 0). Seeing it unchanged shows that the tint is left off.
    EXPECT_TRUE(near(f.at(270, 480), 0xff00ff));
    EXPECT_EQ(draw->stats().placeholders, 1);
    int lines = 0;
    for (const auto& l : game.log.captured())
        if (l.text.find(GetParam().file) != std::string::npos) {
            ++lines;
            // Searching backwards from position 0 can match only there, which makes this a
            // starts-with test.
            EXPECT_EQ(l.text.rfind(GetParam().logged, 0), 0u) << l.text;
            EXPECT_EQ(l.level, platform::LogLevel::Error);
        }
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictureTest,
    ::testing::Values(BadPicture{"brokenSvg", "broken.svg", "Picture broken.svg is broken"},
                      BadPicture{"brokenPng", "broken.png", "Picture broken.png is broken"},
                      BadPicture{"missing", "nowhere.svg", "Picture nowhere.svg is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// A way of writing the size in the root tag; `attributes` is pasted into the tag as it stands.
struct SvgHeader {
    const char* name;
    const char* attributes;
};

class SvgHeaderTest : public RenderTest, public ::testing::WithParamInterface<SvgHeader> {};

// However the root tag gives (or hides) the picture's size, it draws, and it is rasterised near the
// size it is drawn at, not at its declared size.
TEST_P(SvgHeaderTest, DrawsWhateverTheDeclaredSize) {
    testing_support::TempDir dir;
    const auto file = dir.write(
        "pic.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + GetParam().attributes +
                       R"(><rect x="0" y="0" width="64" height="32" fill="#ff0000"/></svg>)");
    camera();
    auto& s = sprite("white.svg");
    // Replaced before the first frame, so white.svg is never drawn and the raster count below is
    // this file's alone.
    s.picture = platform::AssetPath{"pic.svg", file.string()};
    s.size = {2.0f, 1.0f};
    const auto f = frame();
    EXPECT_TRUE(near(f.at(270, 480), 0xff0000));
    // The quad covers x 174..366 and y 432..528; this point and the next lie 6 pixels inside
    // opposite corners.
    EXPECT_TRUE(near(f.at(270 - 90, 480 - 42), 0xff0000)) << "fills its 192 x 96 pixel quad";
    EXPECT_TRUE(near(f.at(270 + 90, 480 + 42), 0xff0000));
    EXPECT_EQ(draw->stats().placeholders, 0);
    // A first pass at the declared size followed by one at the drawn size would count 2.
    EXPECT_EQ(draw->pictures().rasterisations(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgHeaderTest,
    ::testing::Values(SvgHeader{"widthHeight", R"(width="64" height="32")"},
                      SvgHeader{"pixelUnits", R"(width="64px" height="32px")"},
                      SvgHeader{"viewBoxOnly", R"(viewBox="0 0 64 32")"},
                      SvgHeader{"percentWithViewBox", R"(width="100%" height="100%" viewBox="0 0 64 32")"},
                      SvgHeader{"hugeDeclared", R"(width="64000" height="32000" viewBox="0 0 64 32")"},
                      SvgHeader{"singleQuotes", R"(width='64' height='32')"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, SvgPartsTheRasteriserSkipsAreNamedOnce) {
    testing_support::TempDir dir;
    const auto svg = [&](const std::string& name, const std::string& body) {
        return platform::AssetPath{
            name, dir.write(name, R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)" + body +
                                      "</svg>")
                      .string()};
    };
    // All three sprites share one spot: only the log matters here, not the pixels.
    camera();
    sprite("white.svg").picture = svg("label.svg", R"(<text x="0" y="8">Hi</text>)");
    sprite("white.svg").picture =
        svg("flat.svg", R"(<linearGradient id="g" x1="0" x2="1"><stop offset="0"/></linearGradient>)");
    // Neither gradient may be reported: the first uses percentages, and the plain x2 of 8 in the
    // second counts in user space units.
    sprite("white.svg").picture = svg(
        "fine.svg",
        R"(<linearGradient id="g" x1="0%" x2="100%"/><linearGradient id="h" gradientUnits="userSpaceOnUse" x2="8"/>)");
    frame();
    frame();
    EXPECT_EQ(game.log.count("Picture label.svg: its <text> is not drawn (use a Text control)"), 1);
    EXPECT_EQ(game.log.count(
                  "Picture flat.svg: a linear gradient with unitless coordinates comes out flat (use % or "
                  "userSpaceOnUse)"),
              1);
    EXPECT_FALSE(game.log.contains("fine.svg"));
}

TEST_F(RenderTest, APngWhoseHeaderClaimsAHugeSizeIsRefusedBeforeDecoding) {
    testing_support::TempDir dir;
    // Builds a PNG that turns to garbage after its header, so whatever reaches the decoder fails.
    // The log then tells the two outcomes apart: refused by size, or tried and found broken.
    const auto png = [&](const std::string& name, uint32_t w, uint32_t h) {
        // The length is given because the literal holds zero bytes, where a plain C string would
        // end: 8 bytes of signature, 4 of chunk length and 4 of chunk type make 16.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores sizes with the high byte first: 30000 is 0x7530, written 00 00 75 30.
        for (const uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(v >> shift & 0xff);
        bytes += std::string("\x08\x06\0\0\0", 5) + "garbage after the header";
        return platform::AssetPath{name, dir.write(name, bytes).string()};
    };
    camera();
    sprite("white.svg").picture = png("huge.png", 30000, 30000);
    // One pixel over the limit on one side is enough to be refused, however small the area.
    sprite("white.svg").picture = png("wide.png", 8193, 1);
    sprite("white.svg").picture = png("fits.png", 8192, 8192);  // allowed to decode, and broken
    frame();
    EXPECT_EQ(draw->stats().placeholders, 3);
    EXPECT_TRUE(
        game.log.contains("Picture huge.png is refused (30000 x 30000 pixels, more than 8192 on a side); "
                          "drawing a placeholder"));
    EXPECT_TRUE(game.log.contains("Picture wide.png is refused (8193 x 1 pixels"));
    EXPECT_TRUE(game.log.contains("Picture fits.png is broken"));
}

TEST_F(RenderTest, PngPicturesDraw) {
    testing_support::TempDir dir;
    const std::string file = greenPng(dir.path());
    ASSERT_FALSE(file.empty());

    camera();
    sprite("white.svg").picture = platform::AssetPath{"green.png", file};
    EXPECT_TRUE(near(frame().at(270, 480), 0x00ff00));
}

TEST(PictureBucket, StepsAreAtMostHalfAnOctaveAndCover) {
    // Zero and negative sizes fall to the smallest bucket, 16, and huge ones stop at 4096.
    EXPECT_EQ(platform::PictureCache::bucket(0.0f), 16);
    EXPECT_EQ(platform::PictureCache::bucket(-3.0f), 16);
    EXPECT_EQ(platform::PictureCache::bucket(16.0f), 16);
    EXPECT_EQ(platform::PictureCache::bucket(17.0f), 24);
    EXPECT_EQ(platform::PictureCache::bucket(100.0f), 128);
    EXPECT_EQ(platform::PictureCache::bucket(1e9f), 4096);
    int last = 0;
    // Stops short of 4096, above which a bucket can no longer cover the size asked for.
    for (float p = 1.0f; p < 4000.0f; p *= 1.07f) {
        const int b = platform::PictureCache::bucket(p);
        EXPECT_GE(static_cast<float>(b), p);
        // At most half as much again as asked for, except that small sizes get 16: 17 may go up to
        // 25.5 and gets 24.
        EXPECT_LE(static_cast<float>(b), std::max(16.0f, p * 1.5f));
        EXPECT_GE(b, last);
        last = b;
    }
}

TEST_F(RenderTest, GrowingSpriteIsRasterisedOnlyAtFewSizes) {
    camera();
    auto& s = sprite("white.svg");
    // From 10 to 900 pixels across in 200 frames.
    for (int i = 0; i < 200; ++i) {
        s.size = glm::vec2(0.1f + 9.3f * static_cast<float>(i) / 199.0f);
        frame();
    }
    // A raster for each frame's own size would make 200.
    EXPECT_LE(draw->pictures().rasterisations(), 14);
    // A turn squeezes the picture on screen but needs no new raster.
    const int before = draw->pictures().rasterisations();
    // Turned 70 degrees about y, the width on screen shrinks to cos 70 = 0.34 of itself, some 309
    // pixels. The raster size must therefore follow the sprite's size and not its width on screen.
    s.object().setRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    frame();
    EXPECT_EQ(draw->pictures().rasterisations(), before);
}

TEST_F(RenderTest, SvgIsRasterisedSharpAtTheDrawnSize) {
    camera(1.0f);  // 480 pixels per unit: the 64 unit svg drawn large
    sprite("halves.svg");
    const auto f = frame();
    // The red/green border is crisp: two pixels each side of the middle are already pure.
    EXPECT_TRUE(near(f.at(267, 480), 0xff0000, 6));
    // The border lies at x = 270, so columns 268 to 271 are left out. A small raster stretched up
    // would still blend red and green here.
    EXPECT_TRUE(near(f.at(272, 480), 0x00ff00, 6));
}

// A scene's first frame asks for its pictures, rasterises them side by side and draws again:
// pixel for pixel what drawing them one by one, as they come, gives.
TEST_F(RenderTest, FirstFrameOfASceneDrawsWhatOneByOneGives) {
    camera();
    auto& halves = sprite("halves.svg", {-1.5f, 1.0f, 0.0f});
    halves.size = {2.0f, 2.0f};
    auto& white = sprite("white.svg", {1.5f, 1.0f, 0.0f}, 1);
    white.object().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    auto& blue = sprite("blue.svg", {0.0f, -2.0f, 0.0f}, 2);
    blue.size = {3.0f, 1.0f};
    const platform::FramePixels first = frame();
    const int rasters = draw->pictures().rasterisations();
    EXPECT_EQ(rasters, 3);

    // The oracle: a drawing system whose first frame had nothing to ask for.
    for (auto* s : {&halves, &white, &blue}) s->object().setActive(false);
    // A new drawing system starts with empty caches. The frame drawn with nothing active uses up
    // its first-frame handling, so the three pictures are then rasterised as each is met.
    open(540, 960);
    frame();
    for (auto* s : {&halves, &white, &blue}) s->object().setActive(true);
    const platform::FramePixels oneByOne = frame();
    // The new system counts from zero, and it made the same three.
    EXPECT_EQ(draw->pictures().rasterisations(), rasters);
    ASSERT_EQ(first.rgb.size(), oneByOne.rgb.size());
    EXPECT_TRUE(first.rgb == oneByOne.rgb);
    EXPECT_TRUE(near(first.at(414, 384), 0xffffff)) << "the turned sprite is drawn in the first frame";
}

// The software renderer scales a picture into a scratch surface for each draw; a kept copy at the
// drawn size, blended 1:1, shows the same pixels: smooth shades and edges stretched, tinted, half
// off the screen.
TEST_F(RenderTest, ScaledPicturesDrawFromCopiesAsTheRendererScalesThem) {
    camera();
    auto& round = sprite("gradient.svg", {-1.13f, 1.07f, 0.0f});
    // 2.3 x 1.7 units is 220.8 x 163.2 pixels, so the scaling has to deal with part pixels.
    round.size = {2.3f, 1.7f};
    round.color = {1.0f, 0.8f, 0.6f, 0.6f};
    auto& blue = sprite("blue.svg", {-2.7f, -0.31f, 0.0f}, 1);
    blue.size = {1.1f, 3.3f};
    auto& white = sprite("white.svg", {1.21f, -2.0f, 0.0f}, 2);
    white.size = {1.37f, 1.37f};
    // The reference: with copies off, the renderer scales each picture as it draws.
    draw->pictures().keepStretched(false);
    const platform::FramePixels scaled = frame();
    EXPECT_EQ(draw->pictures().stretchedCopies(), 0);

    // The switch belonged to the old cache; the new one keeps copies by default.
    open(540, 960);
    const platform::FramePixels first = frame();
    EXPECT_EQ(draw->pictures().stretchedCopies(), 0) << "made once a size holds into a second frame";
    const platform::FramePixels fromCopies = frame();
    EXPECT_EQ(draw->pictures().stretchedCopies(), 3);
    const platform::FramePixels again = frame();
    EXPECT_EQ(draw->pictures().stretchedCopies(), 3) << "kept, not made again";
    EXPECT_TRUE(scaled.rgb == first.rgb);
    EXPECT_TRUE(scaled.rgb == fromCopies.rgb);
    EXPECT_TRUE(scaled.rgb == again.rgb);
    // blue.svg is centred at x = 10.8 and 105.6 pixels wide, so it starts 42 pixels left of the
    // screen.
    EXPECT_TRUE(near(fromCopies.at(10, 510), 0x0000ff)) << "the picture half off the screen is drawn";
}

// Rasterisations started ahead of the frame that wants them: one drawn meanwhile is kept once.
TEST_F(RenderTest, PicturesStartedEarlyAreKeptOnce) {
    platform::PictureCache& cache = draw->pictures();
    const glm::vec2 size{200.0f, 200.0f};
    // While deferral is on, get() only notes what is wanted and returns no texture.
    cache.deferRasters(true);
    EXPECT_EQ(cache.get(art("halves.svg"), size).texture, nullptr);
    EXPECT_EQ(cache.get(art("white.svg"), size).texture, nullptr);
    // Deferral must end before the next get(), which is to rasterise at once.
    cache.deferRasters(false);
    cache.startRasters();
    const platform::PictureTexture meanwhile = cache.get(art("halves.svg"), size);
    ASSERT_NE(meanwhile.texture, nullptr);
    EXPECT_TRUE(cache.finishRasters());
    EXPECT_FALSE(cache.finishRasters());
    EXPECT_EQ(cache.textureCount(), 2);
    // halves.svg was wanted twice but counts once.
    EXPECT_EQ(cache.rasterisations(), 2);
    // Finishing must not replace a texture already handed out.
    EXPECT_EQ(cache.get(art("halves.svg"), size).texture, meanwhile.texture);
    EXPECT_NE(cache.get(art("white.svg"), size).texture, nullptr);
}

struct BigCase {
    const char* name;
    float zTurn, yTurn;  // degrees
    float size = 1.4f;   // world units, 600 pixels each
};

class BigSpriteTest : public RenderTest, public ::testing::WithParamInterface<BigCase> {};

// Large pictures turned on screen take the software renderer's triangle path, which breaks down
// for big textures on big triangles unless they are split.
TEST_P(BigSpriteTest, LargeTurnedPictureDrawsCorrectly) {
    camera(0.8f);  // 600 pixels per unit
    auto& s = sprite("halves.svg");
    s.size = glm::vec2(GetParam().size);  // 1.4: 840 pixels across, rasterised at 1024
    // The y turn acts first, then the z turn, so the squeeze runs along the picture's own x axis.
    // `across` times `squeeze` below relies on that order.
    s.object().setRotation(glm::angleAxis(glm::radians(GetParam().zTurn), glm::vec3(0, 0, 1)) *
                           glm::angleAxis(glm::radians(GetParam().yTurn), glm::vec3(0, 1, 0)));
    const auto f = frame();
    const float a = glm::radians(GetParam().zTurn);
    // For zTurn 90 this is (0, -1): the picture's right side points up the screen.
    const glm::vec2 across{std::cos(a), -std::sin(a)};  // the picture's +x on screen (y down)
    const glm::vec2 up{-std::sin(a), -std::cos(a)};
    int wrong = 0;
    for (float along = -0.9f; along <= 0.9f; along += 0.05f)
        for (float off = -0.9f; off <= 0.9f; off += 0.1f) {
            // Skips the middle, where red and green meet and blend.
            if (std::abs(along) < 0.05f) continue;
            const float squeeze = std::cos(glm::radians(GetParam().yTurn));
            // Half the drawn size in pixels: 300 x 1.4 = 420. Size 5 would give 1500, so the cap
            // keeps the samples near the screen.
            const float half = std::min(300.0f * GetParam().size, 420.0f);
            const glm::vec2 p = glm::vec2(270, 480) + across * (along * half * squeeze) + up * (off * half);
            if (p.x < 0 || p.y < 0 || p.x >= 540 || p.y >= 960) continue;
            wrong +=
                near(f.at(static_cast<int>(p.x), static_cast<int>(p.y)), along < 0 ? 0xff0000 : 0x00ff00, 8)
                    ? 0
                    : 1;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigSpriteTest,
                         ::testing::Values(BigCase{"upright", 0, 0}, BigCase{"slightTurn", 0.5f, 0},
                                           BigCase{"turn30", 30, 0}, BigCase{"quarterTurn", 90, 0},
                                           BigCase{"halfTurn", 180, 0}, BigCase{"squeezed", 20, 50},
                                           BigCase{"farLargerThanTheScreen", 30, 0, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ScreenshotIsAPngOfTheTargetSize) {
    camera();
    sprite("red.svg");
    frame();
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "shot.png").string();
    ASSERT_TRUE(window->saveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // Now 3 bytes per pixel in R, G, B order, whatever the file was loaded as; `at` relies on it.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    const auto* px = static_cast<const uint8_t*>(rgb->pixels);
    const auto at = [&](int x, int y) {
        // Rows may be padded, so they are stepped by pitch and not by width x 3.
        const uint8_t* p = px + y * rgb->pitch + x * 3;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    EXPECT_TRUE(near(at(270, 480), 0xff0000));
    EXPECT_TRUE(near(at(10, 10), background));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
}

// The failure is reported twice: false to the caller and a log line naming the path.
TEST_F(RenderTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
    camera();
    frame();
    EXPECT_FALSE(window->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(game.log.contains("Screenshot could not be written to /nonexistent-folder/shot.png"));
}

}  // namespace
