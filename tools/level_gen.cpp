// Generates the map pieces of the five stages and of the endless run as templates under
// scenes/templates/pieces/, and the pictures they use under assets/art/pieces/.
//
// Geometry: a piece is an object at the planet's centre whose children sit on or above the surface.
// Angles are counted in "degrees of delay": a child at delay u reaches the character u / 60 seconds
// after the piece appears (the planet turns 60 degrees per second). The piece-change area sits just
// past the character (delay -7.5), so it comes round after nearly a full turn; the next piece appears
// when the character leaves it, which puts every piece in the same place relative to the character
// whatever came before. The first 55 degrees stay empty, so a piece that appears while the character
// is at the top of a double jump lets it land first.
//
// Each candidate piece is played in the real engine from every way the game can show it (the
// character standing, or falling with no jump left); a candidate that cannot be cleared is drawn
// again.
//
//   level_gen [--content DIR] [--no-verify]
#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentDir.hpp"
#include "planner/PieceProof.hpp"
#include "planner/PieceTrial.hpp"

namespace {

using json = nlohmann::ordered_json;

constexpr float kPi = 3.14159265358979f;
constexpr float kGateDelay = -7.5f;      // the piece-change area, just past the character
constexpr float kFirstObstacle = 55.0f;  // nothing solid or hazardous before this delay
constexpr float kLastObstacle = 320.0f;  // everything done well before the area comes round
constexpr float kGateHeight = 10.0f;     // taller than any jump, so jumping never leaves it
constexpr int kRegularPieces = 10;       // limited[0] = 9 in every stage scene
constexpr int kEndlessPieces = 100;      // five pools of twenty, easiest first
constexpr int kAttempts = 60;

struct Gap {
    float min, max;
};

// A stage's difficulty: which patterns (tier), the room between them and how many obstacles a
// piece holds at least. Tuned with the human-like bot (autoplay_survey --human): the clear rate
// falls from planet to planet, from about four runs in five on Earth to one in six on the desert.
struct Planet {
    const char* name;
    int number;  // Final.sceneIndex
    int tier;
    Gap gap;           // degrees between two patterns
    int minObstacles;  // per regular piece
};

const std::array<Planet, 5> kPlanets{{{"earth", 1, 1, {45, 65}, 4},
                                      {"mars", 2, 2, {34, 50}, 4},
                                      {"moon", 3, 3, {38, 56}, 4},
                                      {"viol", 4, 4, {35, 50}, 4},
                                      {"desert", 5, 5, {50, 70}, 3}}};

// The obstacles' own colours on each planet (and on the endless one): light bodies with a dark
// outline, so they stand out from the planet's darker rim by at least 3:1 and from the night sky
// by far more, and never read as part of the ground. Each set is its own pictures, named
// spike_<set>.svg and so on.
struct ObstacleLook {
    const char* set;
    const char* body;
    const char* light;  // the lit top edge
    const char* shade;  // the bottom edge
    const char* outline;
};
const std::array<ObstacleLook, 6> kLooks{{{"earth", "#ffe0b2", "#fff6ea", "#ffd18c", "#6b3500"},
                                          {"mars", "#d4f6fa", "#f4fdfe", "#b9eef4", "#0b3d4a"},
                                          {"moon", "#ffecb3", "#fffaea", "#ffe08a", "#5a3d00"},
                                          {"viol", "#eef5b0", "#fbfde9", "#e2ec8e", "#343c00"},
                                          {"desert", "#d6f0ff", "#f3fbff", "#bde6fc", "#06344f"},
                                          {"endless", "#fcd9e6", "#fff1f6", "#f8c3d7", "#5a0f2b"}}};

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Repeatable draws whatever the standard library: a 64-bit mix of the seed and a counter.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From min to max, both included.
    float range(float min, float max) {
        return min + (max - min) * static_cast<float>(next() >> 40) / 16777215.0f;
    }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint64_t>(n)) : 0; }
    bool chance(float p) { return range(0.0f, 1.0f) < p; }

private:
    uint64_t state_;
};

// Builds one piece's children from delays and heights above the surface.
class PieceBuilder {
public:
    // `look`: the set of obstacle pictures (see kLooks).
    PieceBuilder(const PieceTrial::Arena& arena, std::string look, bool stage)
        : arena_(arena), look_(std::move(look)), stage_(stage) {
        characterAngle_ =
            std::atan2(arena.standingY() - arena.planetCentre.y, arena.characterX - arena.planetCentre.x);
    }

    float R() const { return arena_.planetRadius; }

    void spike(float u, float w = 0.7f, float h = 0.6f) {
        json o = place("Spike", u, R() + h / 2 - 0.03f, "Hazard");
        o["components"] = {sprite(obstacle("spike"), w, h, kWhite),
                           {{"type", "PolygonCollider"},
                            {"isTrigger", true},
                            {"points",
                             {{round3(-w * 0.38), round3(-h / 2)},
                              {round3(w * 0.38), round3(-h / 2)},
                              {0, round3(h * 0.36)}}}},
                           {{"type", "Damageable"}}};
        add(std::move(o), "spike");
    }
    void block(float u, float w, float h) {
        const float sink = 0.08f;  // into the ground, so the flat bottom never floats on the curve
        json o = place("Block", u, R() + (h - sink) / 2, "Ground");
        o["components"] = {sprite(obstacle("block"), w, h + sink, kWhite), box(w, h + sink, false)};
        add(std::move(o), "block h" + shortNumber(h));
    }
    void platform(float u, float w, float bottom, float thickness = 0.3f) {
        json o = place("Platform", u, R() + bottom + thickness / 2, "Ground");
        o["components"] = {sprite(obstacle("platform"), w, thickness, kWhite), box(w, thickness, false)};
        add(std::move(o), "platform");
    }
    // Burning ground from delay u0 to u1, in short straight pieces that follow the curve.
    void lava(float u0, float u1) {
        const int parts = std::max(1, static_cast<int>(std::ceil((u1 - u0) / 14.0f)));
        const float each = (u1 - u0) / static_cast<float>(parts);
        for (int i = 0; i < parts; ++i) {
            const float w = 2.0f * R() * std::sin(each * kPi / 360.0f) + 0.04f;
            json o = place("Lava", u0 + each * (static_cast<float>(i) + 0.5f), R() + 0.08f, "Hazard");
            o["components"] = {
                sprite("lava", w, 0.3f, {1, 1, 1, 1}),
                {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {round3(w * 0.96), 0.2}}},
                {{"type", "Damageable"}}};
            add(std::move(o), i == 0 ? "lava" : "");
        }
    }
    void orb(float u, float height, float q = 0.35f) {
        json o = place("Orb", u, R() + height, "Hazard");
        o["components"] = {sprite("orb", 2 * q, 2 * q, {1, 1, 1, 1}),
                           {{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", round3(q * 0.8)}},
                           {{"type", "Damageable"}}};
        add(std::move(o), "orb");
    }
    void coin(float u, float height) {
        json o = place("Coin", u, R() + height, "Pickup");
        o["components"] = {sprite("coin", 0.5f, 0.5f, {1, 1, 1, 1}),
                           {{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", 0.3}},
                           {{"type", "Coins"}, {"stage", stage_}, {"moneyUp", "@moneyUp"}}};
        add(std::move(o), "");
    }
    void crystal(float u, float height) {
        json o = place("Crystal", u, R() + height, "Pickup");
        o["components"] = {sprite("crystal", 0.45f, 0.6f, {1, 1, 1, 1}),
                           {{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", 0.3}},
                           {{"type", "Crystall"}},
                           {{"type", "PickupFx"}, {"fx", "@gemUp"}}};
        add(std::move(o), "crystal");
    }
    // The area whose leaving asks for the next piece.
    void gate(const char* changer) {
        json o = place("Gate", kGateDelay, R() + kGateHeight / 2 - 0.5f, "Trigger");
        o["components"] = {box(0.2f, kGateHeight, true), {{"type", changer}}};
        add(std::move(o), "");
    }
    // The stage's finish line: entering it completes the stage.
    void finish(float u, int planetNumber) {
        json o = place("Finish", u, R() + kGateHeight / 2 - 0.5f, "Trigger");
        o["components"] = {box(0.3f, kGateHeight, true), {{"type", "Final"}, {"sceneIndex", planetNumber}}};
        o["children"] = {{{"name", "Flag"},
                          {"position", {0.35, round3(1.1 - (kGateHeight / 2 - 0.5f)), 0}},
                          {"components", {sprite("flag", 1.0f, 2.2f, {1, 1, 1, 1})}}}};
        add(std::move(o), "finish");
    }

    json build(const std::string& name, const std::string& comment) const {
        return {{"name", name},
                {"comment", comment},
                {"position", {arena_.planetCentre.x, arena_.planetCentre.y, 0}},
                {"components", {{{"type", "Body"}, {"kind", "kinematic"}}}},
                {"children", children_}};
    }
    std::string summary() const {
        std::string s;
        for (const auto& p : parts_) s += (s.empty() ? "" : ", ") + p;
        return s;
    }

private:
    static std::string shortNumber(float v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::round(v * 10.0f) / 10.0f));
        return buf;
    }
    static constexpr std::array<double, 4> kWhite{1, 1, 1, 1};
    std::string obstacle(const char* kind) const { return std::string(kind) + "_" + look_; }
    static json sprite(const std::string& art, float w, float h, std::array<double, 4> tint) {
        return {{"type", "SpriteRenderer"},
                {"picture", "art/pieces/" + art + ".svg"},
                {"size", {round3(w), round3(h)}},
                {"color", tint},
                {"sortingOrder", 5}};
    }
    static json box(float w, float h, bool trigger) {
        json b = {{"type", "BoxCollider"}, {"size", {round3(w), round3(h)}}};
        if (trigger) b["isTrigger"] = true;
        return b;
    }
    // An object at delay u whose up axis points away from the planet's centre, `rho` from it.
    json place(const char* name, float u, float rho, const char* layer) const {
        const float a = characterAngle_ - u * kPi / 180.0f;
        return {{"name", name},
                {"layer", layer},
                {"position", {round3(rho * std::cos(a)), round3(rho * std::sin(a)), 0}},
                {"rotation", {0, 0, round3(a * 180.0f / kPi - 90.0f)}}};
    }
    void add(json o, const std::string& part) {
        children_.push_back(std::move(o));
        if (!part.empty()) parts_.push_back(part);
    }

    PieceTrial::Arena arena_;
    std::string look_;
    bool stage_;
    float characterAngle_ = kPi / 2;
    json children_ = json::array();
    std::vector<std::string> parts_;
};

// An arrangement of obstacles over `span` degrees of delay, starting at delay u.
struct Pattern {
    const char* name;
    int tier;    // first tier that uses it
    float span;  // degrees from its first to its last obstacle
    std::function<void(PieceBuilder&, float u, Dice&)> make;
    bool obstacle = true;  // false: only pickups
};

// Coins along the arc of a jump over something at delay u.
void coinArc(PieceBuilder& b, float u, float top) {
    b.coin(u - 7, top - 0.5f);
    b.coin(u, top);
    b.coin(u + 7, top - 0.5f);
}

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list{
        {"spike", 1, 10,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             coinArc(b, u + 5, 2.2f);
         }},
        {"block", 1, 14,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 7, 1.0f, 0.6f);
             b.coin(u + 7, 1.1f);
         }},
        {"coins", 1, 24,
         [](PieceBuilder& b, float u, Dice&) {
             for (int i = 0; i < 4; ++i) b.coin(u + 8.0f * static_cast<float>(i), 0.45f);
         },
         false},
        {"spikes", 2, 19,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             b.spike(u + 14);
             coinArc(b, u + 9.5f, 2.3f);
         }},
        {"tall block", 2, 14,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 7, 1.0f, 1.2f);
             b.coin(u + 7, 2.6f);
         }},
        {"step", 2, 40,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 11, 1.6f, 0.7f);
             b.spike(u + 34);
             b.coin(u + 8, 1.2f);
             b.coin(u + 14, 1.2f);
         }},
        {"blocks", 2, 42,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 6, 0.9f, 0.6f);
             b.block(u + 36, 0.9f, 0.6f);
             b.coin(u + 21, 0.45f);
         }},
        {"lava", 3, 30,
         [](PieceBuilder& b, float u, Dice&) {
             b.lava(u, u + 30);
             coinArc(b, u + 15, 3.0f);
         }},
        {"lava platform", 3, 44,
         [](PieceBuilder& b, float u, Dice& d) {
             b.lava(u, u + 44);
             b.platform(u + 22, 2.0f, 1.5f);
             if (d.chance(0.5f)) {
                 b.crystal(u + 22, 2.4f);
             } else {
                 b.coin(u + 18, 2.4f);
                 b.coin(u + 26, 2.4f);
             }
         }},
        {"wall", 3, 14,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 7, 1.0f, 2.0f);
             b.coin(u + 7, 3.5f);
         }},
        {"three spikes", 3, 28,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             b.spike(u + 14);
             b.spike(u + 23);
             coinArc(b, u + 14, 3.0f);
         }},
        {"spike under orb", 4, 10,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             b.orb(u + 5, 3.6f);
         }},
        {"low orb", 4, 45,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             b.orb(u + 40, 1.45f, 0.3f);
             b.coin(u + 40, 0.45f);
         }},
        {"wall and spike", 4, 30,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 7, 1.0f, 1.5f);
             b.spike(u + 26);
             coinArc(b, u + 16, 3.6f);
         }},
        {"close spikes", 4, 40,
         [](PieceBuilder& b, float u, Dice&) {
             b.spike(u + 5);
             b.spike(u + 35);
             b.coin(u + 20, 0.45f);
         }},
        {"lava under orb", 5, 34,
         [](PieceBuilder& b, float u, Dice&) {
             b.lava(u, u + 34);
             b.orb(u + 17, 4.0f);
             b.coin(u + 8, 2.6f);
             b.coin(u + 26, 2.6f);
         }},
        {"stairs", 5, 45,
         [](PieceBuilder& b, float u, Dice&) {
             b.block(u + 7, 1.0f, 0.6f);
             b.block(u + 21, 1.0f, 1.3f);
             b.spike(u + 40);
             b.coin(u + 21, 1.8f);
         }},
        {"platform hop", 5, 52,
         [](PieceBuilder& b, float u, Dice& d) {
             b.lava(u, u + 52);
             b.platform(u + 13, 1.6f, 1.4f);
             b.platform(u + 38, 1.6f, 2.4f);
             if (d.chance(0.5f)) b.crystal(u + 38, 3.3f);
         }},
    };
    return list;
}

// Degrees of free ground after a pattern, by tier: less room to land and think as planets go on.
// The endless run's pools, by tier.
constexpr std::array<Gap, 6> kGaps{{{0, 0}, {40, 60}, {32, 48}, {28, 42}, {24, 36}, {20, 32}}};
// Obstacle patterns a regular piece holds at least, by tier.
constexpr std::array<int, 6> kMinObstacles{0, 4, 5, 5, 5, 5};

// Patterns of the tier itself come three times as often as those of earlier tiers; pickups alone
// come seldom.
int weight(const Pattern& p, int tier) {
    if (p.tier > tier) return 0;
    if (!p.obstacle) return 1;
    return p.tier == tier ? 3 : 1;
}

const Pattern& draw(int tier, Dice& d) {
    int total = 0;
    for (const auto& p : patterns()) total += weight(p, tier);
    int pick = d.below(total);
    for (const auto& p : patterns()) {
        pick -= weight(p, tier);
        if (pick < 0) return p;
    }
    return patterns().front();
}

// Fills delays from kFirstObstacle up to `end` with patterns; returns the delay after the last and
// counts the obstacle patterns placed.
float fill(PieceBuilder& b, int tier, Gap gap, Dice& d, float end, int& obstacles, int maxPatterns = 100) {
    float u = kFirstObstacle + d.range(0.0f, 10.0f);
    obstacles = 0;
    for (int placed = 0; placed < maxPatterns; ++placed) {
        const Pattern* p = &draw(tier, d);
        for (int tries = 0; u + p->span > end && tries < 8; ++tries) p = &draw(tier, d);
        if (u + p->span > end) break;
        p->make(b, u, d);
        obstacles += p->obstacle;
        u += p->span + d.range(gap.min, gap.max);
    }
    return u;
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// One child per line: short enough to read and to compare in a diff.
std::string pieceText(const json& piece) {
    std::string s = "{\n";
    for (const char* key : {"name", "comment", "position", "components"})
        s += "  \"" + std::string(key) + "\": " + piece[key].dump() + ",\n";
    s += "  \"children\": [\n";
    const auto& kids = piece["children"];
    for (size_t i = 0; i < kids.size(); ++i)
        s += "    " + kids[i].dump() + (i + 1 < kids.size() ? ",\n" : "\n");
    s += "  ]\n}\n";
    return s;
}

// Plays a written piece from every way the game can show it; empty when it clears.
std::string verify(PieceTrial& trial, const std::string& name) {
    const PieceProof::Verdict v = PieceProof(trial).prove(name);
    return v.ok ? "" : v.failure;
}

// The obstacle pictures of one look: the body, a lit top edge, a shaded bottom edge, and the outline.
std::string blockArt(const ObstacleLook& k) {
    return std::string(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64" preserveAspectRatio="none">
  <rect x="2" y="2" width="60" height="60" rx="6" fill=")svg") +
           k.body + R"svg(" stroke=")svg" + k.outline + R"svg(" stroke-width="2"/>
  <rect x="6" y="6" width="52" height="9" rx="4" fill=")svg" +
           k.light + R"svg("/>
  <rect x="6" y="50" width="52" height="8" rx="4" fill=")svg" +
           k.shade + R"svg("/>
</svg>
)svg";
}

std::string platformArt(const ObstacleLook& k) {
    return std::string(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="24" viewBox="0 0 128 24" preserveAspectRatio="none">
  <rect x="1.5" y="1.5" width="125" height="21" rx="8" fill=")svg") +
           k.body + R"svg(" stroke=")svg" + k.outline + R"svg(" stroke-width="2"/>
  <rect x="7" y="5" width="114" height="5" rx="2.5" fill=")svg" +
           k.light + R"svg("/>
</svg>
)svg";
}

std::string spikeArt(const ObstacleLook& k) {
    return std::string(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64" preserveAspectRatio="none">
  <polygon points="3,62 32,3 61,62" fill=")svg") +
           k.body + R"svg(" stroke=")svg" + k.outline + R"svg(" stroke-width="2" stroke-linejoin="round"/>
  <polygon points="32,12 39,57 25,57" fill=")svg" +
           k.light + R"svg(" opacity="0.8"/>
</svg>
)svg";
}

const char* kArt[][2] = {
    {"lava",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="32" viewBox="0 0 128 32" preserveAspectRatio="none">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#ffd54a"/><stop offset="100%" stop-color="#e0331b"/></linearGradient></defs>
  <path d="M0 10 Q16 2 32 10 T64 10 T96 10 T128 10 L128 32 L0 32 Z" fill="url(#g)"/>
</svg>
)svg"},
    {"orb",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <polygon points="32,0 38,20 58,10 46,28 64,34 44,40 52,60 34,46 26,64 24,44 6,54 18,38 0,30 20,24 10,6 28,18"
           fill="#ff4d6d" stroke="#7a0b22" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="32" cy="32" r="13" fill="#b3123a"/>
  <circle cx="28" cy="28" r="4" fill="#ffc2cf"/>
</svg>
)svg"},
    {"coin",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="30" fill="#f5b400" stroke="#8a5a00" stroke-width="2"/>
  <circle cx="32" cy="32" r="20" fill="none" stroke="#ffe27a" stroke-width="4"/>
  <rect x="28" y="18" width="8" height="28" rx="3" fill="#ffe27a"/>
</svg>
)svg"},
    {"crystal",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="64" viewBox="0 0 48 64">
  <polygon points="24,1 46,22 24,63 2,22" fill="#4fe3ff" stroke="#0b5d78" stroke-width="2" stroke-linejoin="round"/>
  <polygon points="24,1 34,22 24,63 14,22" fill="#b8f6ff" opacity="0.7"/>
  <line x1="2" y1="22" x2="46" y2="22" stroke="#0b5d78" stroke-width="2"/>
</svg>
)svg"},
    {"flag",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="128" viewBox="0 0 64 128">
  <rect x="4" y="4" width="5" height="122" rx="2" fill="#e8e8e8" stroke="#444" stroke-width="1"/>
  <rect x="9" y="6" width="52" height="36" fill="#ffffff" stroke="#333" stroke-width="2"/>
  <rect x="9" y="6" width="13" height="12" fill="#222"/><rect x="35" y="6" width="13" height="12" fill="#222"/>
  <rect x="22" y="18" width="13" height="12" fill="#222"/><rect x="48" y="18" width="13" height="12" fill="#222"/>
  <rect x="9" y="30" width="13" height="12" fill="#222"/><rect x="35" y="30" width="13" height="12" fill="#222"/>
</svg>
)svg"},
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes the map piece templates and their pictures.", "level_gen"};
    std::string content;
    bool noVerify = false;
    cli.add_option("--content", content, "Folder that holds scenes/ and assets/");
    cli.add_flag("--no-verify", noVerify, "Write the first draw of every piece without playing it");
    CLI11_PARSE(cli, argc, argv);

    const app::ContentDir found = app::findContentDir(content, argv[0]);
    if (!found) {
        std::fprintf(stderr, "level_gen: %s\n", found.error().c_str());
        return 1;
    }
    const std::filesystem::path root = found.dir;
    std::string error;
    const auto arena =
        PieceTrial::readArena(root, root / "scenes" / "earth.json", error);  // for the empty maps
    if (!arena) {
        std::fprintf(stderr, "level_gen: %s\n", error.c_str());
        return 1;
    }
    const auto pieces = root / "scenes" / "templates" / "pieces";
    std::vector<std::pair<std::string, std::string>> art;
    for (const auto& [name, svg] : kArt) art.emplace_back(name, svg);
    for (const ObstacleLook& look : kLooks) {
        art.emplace_back(std::string("block_") + look.set, blockArt(look));
        art.emplace_back(std::string("platform_") + look.set, platformArt(look));
        art.emplace_back(std::string("spike_") + look.set, spikeArt(look));
    }
    for (const auto& [name, svg] : art)
        if (!writeText(root / "assets" / "art" / "pieces" / (name + ".svg"), svg)) {
            std::fprintf(stderr, "level_gen: cannot write %s\n", name.c_str());
            return 1;
        }

    PieceTrial trial(root, *arena);
    int failures = 0;
    // Draws until the piece clears; `make` fills a builder from the dice and returns its comment.
    auto generate = [&](const std::string& name, uint64_t seed, const std::string& look, bool stage,
                        const std::function<std::string(PieceBuilder&, Dice&)>& make) {
        std::string why;
        const std::string file = "pieces/" + name;
        const auto found = PieceTrial::arenaFor(root, file, why);  // the planet and character of its scene
        if (!found) {
            std::fprintf(stderr, "level_gen: %s: %s\n", name.c_str(), why.c_str());
            ++failures;
            return;
        }
        const PieceTrial::Arena& own = *found;
        trial.setArena(own);
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Dice dice(seed * 1000 + static_cast<uint64_t>(attempt));
            PieceBuilder b(own, look, stage);
            const std::string comment = make(b, dice);
            if (comment.empty()) continue;  // too few obstacles: draw again
            if (!writeText(pieces / (name + ".json"),
                           pieceText(b.build(name, comment + ": " + b.summary())))) {
                std::fprintf(stderr, "level_gen: cannot write %s\n", file.c_str());
                ++failures;
                return;
            }
            why = noVerify ? "" : verify(trial, file);
            if (why.empty()) {
                std::printf("%-16s %s (draw %d)\n", name.c_str(), b.summary().c_str(), attempt + 1);
                return;
            }
        }
        std::fprintf(stderr, "level_gen: %s: no clearable draw in %d tries (last: %s)\n", name.c_str(),
                     kAttempts, why.c_str());
        ++failures;
    };

    for (const Planet& p : kPlanets) {
        for (int i = 0; i < kRegularPieces; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%02d", p.name, i);
            generate(name, static_cast<uint64_t>(p.number * 100 + i), p.name, true,
                     [&](PieceBuilder& b, Dice& d) {
                         int obstacles = 0;
                         fill(b, p.tier, p.gap, d, kLastObstacle, obstacles);
                         if (obstacles < p.minObstacles) return std::string();
                         b.gate("ChangeMap");
                         return std::string(p.name) + " piece " + std::to_string(i) + ", tier " +
                                std::to_string(p.tier);
                     });
        }
        generate(std::string(p.name) + "_final", static_cast<uint64_t>(p.number * 100 + 99), p.name, true,
                 [&](PieceBuilder& b, Dice& d) {
                     int obstacles = 0;
                     const float end = fill(b, p.tier, p.gap, d, 130.0f, obstacles, 2);
                     b.finish(std::max(end + 10.0f, 150.0f), p.number);
                     return std::string(p.name) + " finish";
                 });
    }
    for (int i = 0; i < kEndlessPieces; ++i) {
        const Planet& p = kPlanets[static_cast<size_t>(i / (kEndlessPieces / 5))];
        char name[32];
        std::snprintf(name, sizeof name, "endless_%02d", i);
        generate(name, static_cast<uint64_t>(9000 + i), "endless", false, [&](PieceBuilder& b, Dice& d) {
            int obstacles = 0;
            fill(b, p.tier, kGaps[static_cast<size_t>(p.tier)], d, kLastObstacle, obstacles);
            if (obstacles < kMinObstacles[static_cast<size_t>(p.tier)]) return std::string();
            b.gate("PortalChanger");
            return "endless piece " + std::to_string(i) + ", tier " + std::to_string(p.tier);
        });
    }
    // What a revive shows: no obstacles, only the piece-change area at the same place as in every piece.
    for (const auto& [name, changer] :
         {std::pair{"empty_stage", "ChangeMap"}, std::pair{"empty_endless", "PortalChanger"}}) {
        PieceBuilder b(*arena, "endless", true);
        b.gate(changer);
        writeText(pieces / (std::string(name) + ".json"),
                  pieceText(b.build(name, "empty map shown after a revive")));
    }
    if (failures > 0) {
        std::fprintf(stderr, "level_gen: %d pieces could not be made\n", failures);
        return 1;
    }
    return 0;
}
