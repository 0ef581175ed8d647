/*
 * Builds what the rendering tests share: a live scene, a headless window and a drawing system,
 * together with helpers that name test pictures and compare colours packed as 0xRRGGBB. A test
 * adds a camera and sprites to the scene, calls frame() to draw it and read the pixels back, and
 * checks them with near(). Calling open() again swaps in a new window and drawing system while the
 * scene stays, so picture caches and counters start afresh.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Window.hpp"
#include "support/TestGame.hpp"

namespace render_test {

inline platform::AssetPath art(const std::string& file) {
    return platform::AssetPath{file, std::string(ORBIT_CONTENT_DIR) + "/tests/render/art/" + file};
}

inline int red(uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xff);
}
inline int green(uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xff);
}
inline int blue(uint32_t rgb) {
    return static_cast<int>(rgb & 0xff);
}

// An 8 x 8 opaque green PNG written into `dir`; its path ("" when it could not be written).
inline std::string greenPng(const std::filesystem::path& dir) {
    const std::string file = (dir / "green.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return "";
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok ? file : "";
}

// Channels within `tolerance` of each other.
inline bool near(uint32_t a, uint32_t b, int tolerance = 3) {
    // The channels are subtracted as signed ints, so the order of the two colours does not matter:
    // 0x20 against 0x23 differs by 3 and still passes.
    return std::abs(red(a) - red(b)) <= tolerance && std::abs(green(a) - green(b)) <= tolerance &&
           std::abs(blue(a) - blue(b)) <= tolerance;
}

// An empty live scene drawn into a headless 540 x 960 target (96 pixels per world unit with the
// default camera), the background a dark grey that no test picture uses.
class RenderTest : public ::testing::Test {
protected:
    static constexpr uint32_t background = 0x202020;

    RenderTest() {
        EXPECT_TRUE(game.loadJson(R"({ "objects": [] })")) << game.lastError();
        open(540, 960);
    }

    void open(int w, int h) {
        // The drawing system was built on the old window, so it goes before that window is
        // replaced.
        draw.reset();
        window = std::make_unique<platform::Window>(platform::WindowConfig{w, h, true}, game.log);
        draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
    }

    platform::Camera& camera(float orthographicSize = 5.0f, float minVisibleWidth = 0.0f) {
        auto& c = game.scene().create("Camera").add<platform::Camera>();
        // Half the view's height in world units: 5 over 960 pixels gives 960 / 10 = 96 pixels per
        // unit.
        c.orthographicSize = orthographicSize;
        c.minVisibleWidth = minVisibleWidth;
        c.background = {0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f, 1.0f};
        return c;
    }

    platform::SpriteRenderer& sprite(const std::string& file, glm::vec3 position = {}, int order = 0,
                                     platform::SceneObject* parent = nullptr) {
        auto& o = game.scene().create(file, parent);
        o.setPosition(position);
        auto& s = o.add<platform::SpriteRenderer>();
        s.picture = art(file);
        s.sortingOrder = order;
        return s;
    }

    platform::FramePixels frame() {
        draw->draw(game.scene());
        return window->readPixels();
    }

    // Destroyed in reverse order: the drawing system, then the window it draws into, then the game
    // whose log the window was given.
    testing_support::TestGame game;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::DrawSystem> draw;
};

}  // namespace render_test
