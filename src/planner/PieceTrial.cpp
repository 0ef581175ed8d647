/*
 * Plays one map piece in a scene of its own, stepping the engine at 1/60 second a frame. An arena,
 * read from a run scene by readArena() or arenaFor(), gives the measurements that arenaJson()
 * turns into scene text. start() throws away the last engine, builds the scene, hangs the piece
 * under the planet and runs one frame; snapshot() and play() then work on what it left. play()
 * moves that same scene onward, so a second run from the beginning needs another start(). Failures
 * come back as an error text or as an Outcome.
 */
#include "planner/PieceTrial.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "GameRegistry.hpp"
#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "planner/JumpPlanner.hpp"
#include "planner/TrialInput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/DataError.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/store/Store.hpp"
#include "run/Coins.hpp"
#include "run/Crystall.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"
#include "state/Keys.hpp"

namespace {

using nlohmann::json;

// Deeper than a resting contact sinks: a hard landing may pass it for a frame, a solid pushing the
// character side on stays past it, or goes far past it at once.
constexpr float kWallDepth = 0.04f;
constexpr int kWallFrames = 3;
constexpr float kWallDepthAtOnce = 0.2f;
// The sideways slack the character's x joint may show before it counts as shoved.
constexpr float kSideSlack = 0.25f;

// Turns a collider's own radius into world units. A circle stays a circle under uneven scale, so
// the larger axis counts, and a mirrored, negative scale counts by its size: a scale of (-2, 1)
// gives 2.
float largerScale(const platform::SceneObject& o) {
    const glm::vec3 s = o.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

// The arena of a built scene: its first planet and its first character.
std::optional<PieceTrial::Arena> arenaOf(const platform::Scene& scene, std::string& error) {
    const auto planets = scene.findAll<PlanetRotate>();
    const auto characters = scene.findAll<PlayerMovement>();
    // Both are needed, and when both are missing the message names the planet alone.
    if (planets.empty() || characters.empty()) {
        error = std::string("the scene has no ") +
                (planets.empty() ? "planet (PlanetRotate)" : "character (PlayerMovement)");
        return std::nullopt;
    }
    PieceTrial::Arena arena;
    const platform::SceneObject& planet = planets.front()->object();
    arena.planetCentre = glm::vec2(planet.position());
    // A planet without a circle collider keeps radius 0, which puts standingY() at its centre plus
    // the character's radius.
    if (const auto* circle = planet.get<platform::CircleCollider>())
        arena.planetRadius = circle->radius * largerScale(planet);

    const PlayerMovement& pm = *characters.front();
    const platform::SceneObject& me = pm.object();
    arena.characterX = me.position().x;
    arena.jumpForce = pm.JumpForce;
    arena.extraJumpsValue = pm.extraJumpsValue;
    arena.checkRadius = pm.checkRadius;
    // Taken between world positions, so any scale on the character is already in it; feet below
    // the centre give a negative offset.
    if (const auto* feet = pm.groundCheck.get()) arena.feetOffset = feet->position().y - me.position().y;
    if (const auto* circle = me.get<platform::CircleCollider>())
        arena.characterRadius = circle->radius * largerScale(me);
    arena.gravityScale = me.get<platform::Body>() ? me.get<platform::Body>()->gravityScale : 1.0f;
    return arena;
}

// Counts the coins and crystals under `root` that are not on their way out. play() calls it before
// and after a run and takes the difference, so one picked up on the last frame must already be
// left out here.
int pickupsIn(const platform::SceneObject& root) {
    std::vector<Coins*> coins;
    std::vector<Crystall*> crystals;
    root.getAllInChildren(coins);
    root.getAllInChildren(crystals);
    int n = 0;
    for (auto* c : coins) n += !c->object().removing();
    for (auto* c : crystals) n += !c->object().removing();
    return n;
}

}  // namespace

std::optional<PieceTrial::Arena> PieceTrial::readArena(const std::filesystem::path& contentDir,
                                                       const std::filesystem::path& sceneFile,
                                                       std::string& error) {
    // The log, registry and store are declared before the engine that is built on them, and the
    // scene after it, so they are destroyed in the reverse order and nothing outlives what it
    // uses.
    platform::Log log;
    log.setEcho(false);
    platform::Registry registry;
    registerAllComponents(registry);
    platform::Store store(std::filesystem::path{}, log);
    platform::Engine engine(platform::EngineConfig{contentDir}, registry, store, log);
    // An engine that failed to set up is not asked to read; its own error then serves as the
    // reason below.
    std::unique_ptr<platform::Scene> scene =
        engine.lastError().empty() ? engine.readScene(sceneFile) : nullptr;
    if (!scene) {
        error = engine.lastError();
        return std::nullopt;
    }
    std::optional<Arena> arena = arenaOf(*scene, error);
    if (!arena) error = sceneFile.string() + ": " + error;
    return arena;
}

std::optional<PieceTrial::Arena> PieceTrial::arenaFor(const std::filesystem::path& contentDir,
                                                      const std::string& pieceName, std::string& error) {
    // A name without an underscore is used whole, since find() then gives npos: "pieces/earth"
    // leads to scenes/earth.json.
    const std::string stem = std::filesystem::path(pieceName).stem().string();
    const auto own = contentDir / "scenes" / (stem.substr(0, stem.find('_')) + ".json");
    // With an error code the file test does not throw; a path that can't be examined counts as not
    // there and falls back to the earth scene.
    std::error_code ec;
    return readArena(contentDir,
                     std::filesystem::is_regular_file(own, ec) ? own : contentDir / "scenes" / "earth.json",
                     error);
}

PieceTrial::PieceTrial(std::filesystem::path contentDir, Arena arena)
    : contentDir_(std::move(contentDir)),
      arena_(arena),
      log_(std::make_unique<platform::Log>()),
      registry_(std::make_unique<platform::Registry>()),
      input_(std::make_unique<TrialInput>()) {
    // Nothing is printed, but lines are kept, because start() searches them for errors of the
    // first frame.
    log_->setEcho(false);
    log_->setCapture(true);
    registerAllComponents(*registry_);
}

// Defined here, where the engine, store and input types are complete; the header only declares
// them, and unique_ptr needs the full type to delete. The engine goes first, while the log,
// registry, store and input it was given still exist.
PieceTrial::~PieceTrial() {
    engine_.reset();
}

// Writes the smallest scene a piece can run in: planet, character, score and the two map managers.
// start() depends on the names "Pieces" and "Player", and play() on "Planet", so a rename here
// must be made there too.
std::string PieceTrial::arenaJson() const {
    const Arena& a = arena_;
    // The planet is on layer "Ground", the one the character's whatIsGround lists. Its empty
    // Pieces child carries the piece, so the piece turns along with the planet.
    json planet = {{"id", "planet"},
                   {"name", "Planet"},
                   {"layer", "Ground"},
                   {"position", {a.planetCentre.x, a.planetCentre.y, 0}},
                   {"components", json::array({{{"type", "CircleCollider"}, {"radius", a.planetRadius}},
                                               {{"type", "PlanetRotate"}}})},
                   {"children", json::array({{{"id", "pieces"}, {"name", "Pieces"}}})}};
    // Placed at exactly standing height, with x and rotation frozen. play() relies on the frozen x
    // when it reads sideways movement as a shove.
    json player = {
        {"id", "player"},
        {"name", "Player"},
        {"tag", "Player"},
        {"layer", "Player"},
        {"position", {a.characterX, a.standingY(), 0}},
        {"components", json::array({{{"type", "Body"},
                                     {"kind", "dynamic"},
                                     {"gravityScale", a.gravityScale},
                                     {"freezeX", true},
                                     {"freezeRotation", true}},
                                    {{"type", "CircleCollider"}, {"radius", a.characterRadius}},
                                    {{"type", "PlayerMovement"},
                                     {"JumpForce", a.jumpForce},
                                     {"extraJumpsValue", a.extraJumpsValue},
                                     {"checkRadius", a.checkRadius},
                                     {"JumpKey", "Space"},
                                     {"whatIsGround", {"Ground"}},
                                     {"groundCheck", "#feet"}}})},
        {"children", json::array({{{"id", "feet"}, {"name", "Feet"}, {"position", {0, a.feetOffset, 0}}}})}};
    json scene = {{"objects",
                   json::array({planet,
                                player,
                                {{"name", "Score"}, {"components", {{{"type", "ScoreSystem"}}}}},
                                {{"name", "Maps"},
                                 {"components", {{{"type", "StageManager"}}, {{"type", "GameManager"}}}}}})}};
    return scene.dump(1);
}

bool PieceTrial::start(const std::string& pieceName, float phaseDegrees, float drop) {
    // The order matters: piece_ points into the old engine's scene, so it is cleared before the
    // engine goes, and the engine goes before the store it was built on is replaced.
    error_.clear();
    piece_ = nullptr;
    engine_.reset();
    log_->clearCaptured();
    // finished() takes a planet key in the store as a clear, so each trial gets a new store and
    // not the one an earlier run wrote to.
    store_ = std::make_unique<platform::Store>(std::filesystem::path{}, *log_);
    // A fresh engine reads the template files anew.
    engine_ =
        std::make_unique<platform::Engine>(platform::EngineConfig{contentDir_}, *registry_, *store_, *log_);
    engine_->setEventSource(input_.get());
    if (!engine_->lastError().empty()) {
        error_ = engine_->lastError();
        return false;
    }
    if (!engine_->startSceneText(arenaJson(), "piece-trial.json")) {
        error_ = engine_->lastError();
        return false;
    }
    platform::Scene& scene = *engine_->scene();
    try {
        // An unknown or malformed template is reported as a DataError, which becomes error() below
        // instead of leaving this method.
        const platform::Template tpl = engine_->loader().findTemplate(pieceName);
        // As the map generators make a piece: at its stored placement, then under the planet.
        platform::SceneObject& piece = scene.spawn(tpl);
        platform::SceneObject* pieces = scene.find("Pieces");
        piece.setParent(pieces, /*keepWorld*/ true);
        // Turning the parent swings the piece around the planet; turning the piece itself would
        // spin it about its own origin. It has to follow setParent(), which keeps the world
        // placement and would otherwise cancel the turn.
        pieces->rotate({0.0f, 0.0f, phaseDegrees});
        piece_ = &piece;
    } catch (const platform::DataError& e) {
        error_ = e.what();
        return false;
    }
    // The body is moved before the first frame, so that frame already runs with the character in
    // the air.
    if (drop > 0.0f)
        if (auto* body = scene.find("Player")->get<platform::Body>())
            body->setPosition({arena_.characterX, arena_.standingY() + drop});

    // Presses left from an earlier play() would otherwise still be there during the first frame.
    input_->presses.clear();
    input_->frame = 0;
    engine_->frame(1.0 / 60.0);
    // Registered once the managers have started, so their start requests leave the piece alone.
    if (auto* m = StageManager::Instance.get()) m->stage1.emplace_back(piece_);
    if (auto* m = GameManager::Instance.get()) m->stage1.emplace_back(piece_);
    // Errors logged during the build or the first frame refuse the piece. The one text let through
    // is tolerated by exact wording, so changing that message elsewhere would make start() fail.
    for (const auto& line : log_->captured()) {
        if (line.level == platform::LogLevel::Error && line.text != "The GameManager is equal Null") {
            error_ = line.text;
            return false;
        }
    }
    return true;
}

// Gives an empty world when no scene has been started.
PlanWorld PieceTrial::snapshot() const {
    PlanWorld world;
    if (engine_ && engine_->scene()) world.readScene(*engine_->scene());
    return world;
}

// Two signs of a clear: the piece has been switched off, or one of the five planet keys has been
// written. The keys are needed for a piece whose finish leaves it active.
bool PieceTrial::finished() const {
    if (piece_ && !piece_->activeSelf()) return true;
    for (const char* key : {keys::EarthComplete, keys::MarsComplete, keys::MoonComplete, keys::ViolComplete,
                            keys::DesertComplete})
        if (store_->hasKey(key)) return true;
    return false;
}

PieceTrial::Result PieceTrial::play(const std::vector<int>& presses, int maxFrames,
                                    std::vector<float>* heights) {
    Result result;
    if (!engine_ || !engine_->scene() || !piece_) {
        result.detail = "the trial has not started";
        return result;
    }
    input_->presses = presses;
    // Callers may give the frames in any order.
    std::sort(input_->presses.begin(), input_->presses.end());
    // Counted after start() has run its frame, so the result holds only what is taken during this
    // call.
    const int pickups = pickupsIn(*piece_);
    // The solids as they stand now; later frames turn them with the planet.
    PlanWorld solids = snapshot();
    // Hazards are left out because the engine itself judges them, through the character's health;
    // the probe only has to measure how deep the character is in solids.
    std::erase_if(solids.shapes, [](const PlanShape& s) { return s.role != PlanShape::Role::Solid; });
    const platform::SceneObject* planet = engine_->scene()->find("Planet");
    const float startTurn = planet ? planet->eulerAngles().z : 0.0f;
    solids.planetDegreesPerSecond = 1.0f;  // "seconds" below are then degrees turned
    JumpPlanner::Options still;
    // No frames are planned: the probe is there for overlapDepth() alone.
    still.frames = 0;
    const JumpPlanner probe(solids, still);
    const PlayerMovement* pm = engine_->scene()->findComponent<PlayerMovement>();
    // Each way out of the loop goes through here, so the pickup count is filled in for deaths and
    // time-outs as well as clears.
    auto finish = [&](Outcome outcome, int frame, std::string detail) {
        result.outcome = outcome;
        result.frame = frame;
        result.detail = std::move(detail);
        result.pickups = pickups - pickupsIn(*piece_);
        return result;
    };
    int deepFrames = 0;
    for (int n = 1; n <= maxFrames; ++n) {
        // Set before the engine steps, so that a press on frame 1 falls in the first step of this
        // loop.
        input_->frame = n;
        engine_->frame(1.0 / 60.0);
        // Death is tested before the clear, so a frame that brings both counts as a death. It also
        // returns before a height is stored for that frame.
        if (!pm || pm->health <= 0.0f || !pm->object().activeInHierarchy())
            return finish(Outcome::Died, n, "touched a hazard");
        if (heights) heights->push_back(pm->object().position().y);
        if (finished()) return finish(Outcome::Cleared, n, "");
        // The remainder brings the turn into -180..180 across the wrap of the angle: from 350 to
        // 10 the difference is -340, which becomes 20 degrees.
        const float turned = planet ? std::remainder(planet->eulerAngles().z - startTurn, 360.0f) : 0.0f;
        const float depth = probe.overlapDepth(turned, pm->object().position().y);
        // Only deep frames in a row add up. Depths of 0.05, 0.05, 0.03 reset the count to 0, a
        // third 0.05 would end the run, and a single 0.25 ends it at once.
        deepFrames = depth > kWallDepth ? deepFrames + 1 : 0;
        if (deepFrames >= kWallFrames || depth > kWallDepthAtOnce)
            return finish(Outcome::WallHit, n, "pushed " + std::to_string(depth) + " units into a solid");
        if (std::abs(pm->object().position().x - arena_.characterX) > kSideSlack)
            return finish(Outcome::WallHit, n, "shoved sideways");
    }
    // Also reached straight away when `maxFrames` is 0 or less, as the loop then never runs.
    return finish(Outcome::TimedOut, maxFrames, "not cleared in " + std::to_string(maxFrames) + " frames");
}
