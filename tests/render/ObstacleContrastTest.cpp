// Every obstacle of a planet's map pieces stands out from that planet's surface as drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "app/Legibility.hpp"

namespace {

const std::filesystem::path kContent = ORBIT_CONTENT_DIR;
// The pictures of the things that end a run or stop the character: each planet has its own.
bool obstacle(const std::string& picture) {
    for (const char* kind : {"art/pieces/spike_", "art/pieces/block_", "art/pieces/platform_"})
        if (picture.rfind(kind, 0) == 0) return true;
    return false;
}
// The run scenes' night sky.
const glm::vec3 kSky{0.04f, 0.05f, 0.16f};

// Mean colour of the opaque pixels of a picture; with `ringFrom`, only those at least that far
// from the centre (a fraction of half the width): a planet's rim, where the pieces stand.
struct Reading {
    glm::vec3 mean{0.0f};
    int counted = 0;
};

Reading read(const std::filesystem::path& file, float ringFrom = -1.0f) {
    Reading r;
    SDL_Surface* raw = IMG_Load(file.c_str());
    EXPECT_NE(raw, nullptr) << file << ": " << IMG_GetError();
    if (!raw) return r;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    const float cx = s->w / 2.0f, cy = s->h / 2.0f, radius = s->w / 2.0f;
    glm::dvec3 sum(0.0);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = px + y * s->pitch + x * 4;
            if (p[3] < 200) continue;
            if (ringFrom >= 0.0f && std::hypot(x + 0.5f - cx, y + 0.5f - cy) < ringFrom * radius) continue;
            sum += glm::dvec3(p[0], p[1], p[2]) / 255.0;
            ++r.counted;
        }
    SDL_FreeSurface(s);
    if (r.counted > 0) r.mean = glm::vec3(sum / static_cast<double>(r.counted));
    return r;
}

}  // namespace

TEST(ObstacleContrastTest, EveryPlanetsObstaclesStandOutFromItsSurfaceByThreeToOne) {
    std::map<std::string, glm::vec3> surface;  // planet key -> its outer ring, where pieces stand
    std::map<std::string, Reading> pictures;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes/templates/pieces")) {
        const std::string file = entry.path().filename().string();
        const std::string planet = file.substr(0, file.find('_'));
        if (planet == "empty") continue;  // what a revive shows: nothing in the way
        if (!surface.count(planet)) {
            const Reading ring = read(kContent / "assets/art" / ("planet_" + planet + ".svg"), 0.85f);
            ASSERT_GT(ring.counted, 0) << planet;
            surface[planet] = ring.mean;
        }
        std::ifstream in(entry.path());
        const auto piece = nlohmann::json::parse(in, nullptr, true, true);
        std::vector<const nlohmann::json*> open{&piece};
        while (!open.empty()) {
            const nlohmann::json& o = *open.back();
            open.pop_back();
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                if (c.value("type", "") != "SpriteRenderer" || !obstacle(c.value("picture", ""))) continue;
                const std::string picture = c["picture"];
                if (!pictures.count(picture)) pictures[picture] = read(kContent / "assets" / picture);
                const auto tint = c.value("color", std::vector<float>{1, 1, 1, 1});
                const glm::vec3 drawn = pictures[picture].mean * glm::vec3(tint[0], tint[1], tint[2]);
                EXPECT_GE(app::Legibility::ratio(drawn, surface[planet]), 3.0)
                    << file << ": " << picture << " against planet_" << planet << ".svg";
                EXPECT_GE(app::Legibility::ratio(drawn, kSky), 3.0)
                    << file << ": " << picture << " against the sky";
                EXPECT_NE(picture.find("_" + planet + ".svg"), std::string::npos)
                    << file << ": " << picture << " is another planet's";
                ++checked;
            }
            if (o.contains("children"))
                for (const auto& child : o["children"]) open.push_back(&child);
        }
    }
    EXPECT_GT(checked, 100);
}
