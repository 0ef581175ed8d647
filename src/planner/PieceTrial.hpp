#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "planner/PlanWorld.hpp"

namespace platform {
class Engine;
class Log;
class Registry;
class Store;
class SceneObject;
}  // namespace platform

class TrialInput;

// Plays one map piece in the real engine, headless: a planet that turns, the character, the piece
// made and shown the way the map generators do it, and the jump key pressed on chosen frames.
class PieceTrial {
public:
    // The planet and the character of a run scene, world units.
    struct Arena {
        glm::vec2 planetCentre{0.0f};
        float planetRadius = 0.0f;
        float characterX = 0.0f;
        float characterRadius = 0.0f;
        float gravityScale = 0.0f;
        float jumpForce = 0.0f;
        int extraJumpsValue = 0;
        float checkRadius = 0.0f;
        float feetOffset = 0.0f;  // the ground test's centre below the character's centre
        // Centre height of the character standing on the planet.
        float standingY() const { return planetCentre.y + planetRadius + characterRadius; }
    };
    // Reads the planet (the object with PlanetRotate) and the character (PlayerMovement) of a run
    // scene file of `contentDir`, from the objects the engine builds of it: what the file leaves out
    // is the components' own default. Empty, with `error`, when the scene is refused or lacks either.
    static std::optional<Arena> readArena(const std::filesystem::path& contentDir,
                                          const std::filesystem::path& sceneFile, std::string& error);
    // The arena of the run scene a piece belongs to, by the first word of its name
    // (pieces/mars_03: scenes/mars.json); scenes/earth.json when there is no such scene.
    static std::optional<Arena> arenaFor(const std::filesystem::path& contentDir,
                                         const std::string& pieceName, std::string& error);

    enum class Outcome { Cleared, Died, WallHit, TimedOut };
    struct Result {
        Outcome outcome = Outcome::TimedOut;
        int frame = 0;  // frame after the snapshot on which it happened
        std::string detail;
        int pickups = 0;  // coins and crystals taken on the way
    };

    PieceTrial(std::filesystem::path contentDir, Arena arena);
    // The arena of the next start().
    void setArena(const Arena& arena) { arena_ = arena; }
    ~PieceTrial();
    PieceTrial(const PieceTrial&) = delete;
    PieceTrial& operator=(const PieceTrial&) = delete;

    // Builds the arena with scenes/templates/<name>.json shown as the current piece, turned on by
    // `phaseDegrees` (counter-clockwise), and the character `drop` units above standing height
    // (falling with no jump left when above 0). Runs the first frame. False, with error(), when the
    // template or the arena is refused.
    bool start(const std::string& pieceName, float phaseDegrees, float drop);
    const std::string& error() const { return error_; }
    // The run as the planner sees it now.
    PlanWorld snapshot() const;
    // Plays on, pressing the jump key on the given frames (1 = the next frame), until the piece is
    // cleared (its piece-change area hid it, or its finish wrote a planet key), the character dies
    // or meets a solid side on, or `maxFrames` pass.
    // With `heights`, the character's height after every frame is kept there.
    Result play(const std::vector<int>& presses, int maxFrames, std::vector<float>* heights = nullptr);

private:
    std::string arenaJson() const;
    bool finished() const;

    std::filesystem::path contentDir_;
    Arena arena_;
    std::unique_ptr<platform::Log> log_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<platform::Store> store_;
    std::unique_ptr<TrialInput> input_;
    std::unique_ptr<platform::Engine> engine_;
    platform::SceneObject* piece_ = nullptr;
    std::string error_;
};
