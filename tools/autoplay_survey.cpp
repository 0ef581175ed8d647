// Plays a run scene with the --autoplay bot over many seeds and says how each run ended: stage
// complete, the frames ran out, or a death with what touched the character, where it was and how
// many jumps it had left. For tuning the bot and the scenes' difficulty.
//
//   autoplay_survey --scene 7 [--human] [--seeds 1-20] [--frames 40000] [--jobs 4] [--content DIR]
//
// One line per seed, then the share of runs that completed (a stage) or reached 50 piece changes
// (the endless run). --human surveys the human-like bot (reaction time, timing noise), the
// measure the stages are tuned by.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "WorkerProcesses.hpp"
#include "app/ContentDir.hpp"
#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "planner/AutoplayInput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "run/Comet.hpp"
#include "run/Damageable.hpp"
#include "run/PlayerMovement.hpp"

namespace {

struct Moment {
    long long frame;
    float y, vy;
    int jumps;
    bool ground, pressed;
    Autoplay::Report plan;
};

std::string describe(const Moment& m) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "f%lld y=%.2f vy=%.1f jumps=%d%s%s  plan of f%lld: caution %d, %s at %d, risk %.3f",
                  m.frame, m.y, m.vy, m.jumps, m.ground ? " ground" : "", m.pressed ? " PRESS" : "",
                  m.plan.madeOn, m.plan.caution, m.plan.failed ? "FAILS" : "lives", m.plan.endFrame,
                  static_cast<double>(m.plan.risk));
    return text;
}

// The hazard nearest the character: the one that touched it.
std::string killer(const platform::Scene& scene, glm::vec3 at) {
    std::string name = "?";
    float best = std::numeric_limits<float>::infinity();
    for (const Damageable* d : scene.findAll<Damageable>()) {
        const glm::vec3 p = d->object().position();
        const float dist = std::hypot(p.x - at.x, p.y - at.y);
        if (dist < best) {
            best = dist;
            name = d->object().name;
            for (const platform::SceneObject* up = d->object().parent(); up && up->parent();
                 up = up->parent())
                name = up->name + "/" + name;
            if (d->object().get<Comet>()) {
                char where[64];
                std::snprintf(where, sizeof where, " at (%.2f, %.2f)", p.x, p.y);
                name += where;
            }
        }
    }
    return name;
}

std::string survey(const std::filesystem::path& root, int scene, uint64_t seed, long long frames,
                   bool verbose, Autoplay::Style style) {
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    platform::Registry registry;
    registerAllComponents(registry);
    platform::Store store(std::filesystem::path{}, log);
    platform::Engine engine(platform::EngineConfig{root}, registry, store, log);
    // Seeded as orbit-hop seeds it, so a survey line is the run `--seed S --autoplay [human]` plays.
    AutoplayInput input(style, seed);
    engine.setEventSource(&input);
    platform::Random::seed(seed);
    if (!engine.startScene(scene)) return "scene did not start: " + engine.lastError();

    std::deque<Moment> recent;
    float startX = 0.0f;
    if (const PlayerMovement* pm = engine.scene()->findComponent<PlayerMovement>())
        startX = pm->object().position().x;
    for (long long f = 0; f < frames; ++f) {
        engine.frame(1.0 / 60.0);
        const PlayerMovement* pm = engine.scene()->findComponent<PlayerMovement>();
        if (!pm) return "no character";
        const glm::vec3 at = pm->object().position();
        const auto* body = pm->object().get<platform::Body>();
        recent.push_back({f, at.y, body ? body->velocity().y : 0.0f, pm->extraJumps, pm->isPlanet,
                          input.pressed, input.bot.lastPlan()});
        if (recent.size() > static_cast<size_t>(verbose ? 150 : 12)) recent.pop_front();
        if (store.getInt("LevelComplete", 0) == scene && scene >= 3)
            return "complete at frame " + std::to_string(f);
        if (scene == 2 && store.getInt("CompleteQuest", 0) == 1 && !verbose)
            return "50 changes by frame " + std::to_string(f);
        // A character knocked off its column or out of the planet's reach is lost for good.
        if (std::abs(at.x - startX) > 0.5f || at.y < 0.0f || at.y > 30.0f) {
            std::string line = "LOST at frame " + std::to_string(f) + ", at (" + std::to_string(at.x) + ", " +
                               std::to_string(at.y) + ")";
            for (size_t i = 0; i < recent.size(); i += verbose ? 1 : 4)
                line += "\n    " + describe(recent[i]);
            return line;
        }
        if (pm->health <= 0.0f) {
            const StageManager* stages = StageManager::Instance.get();
            std::string line = "DIED at frame " + std::to_string(f) + " in piece " +
                               std::to_string(stages ? stages->step : -1) + ", hit by " +
                               killer(*engine.scene(), at);
            // The last press and the frames since it, to tell a trap from a comet out of nowhere.
            for (size_t i = 0; i < recent.size(); i += verbose ? 1 : 4)
                line += "\n    " + describe(recent[i]);
            return line;
        }
    }
    return "frames ran out";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays a run scene with the bot over many seeds.", "autoplay_survey"};
    std::string content, seeds = "1-10";
    int scene = 3, jobs = 4;
    long long frames = 40000;
    bool verbose = false;
    cli.add_option("--scene", scene, "Run scene: 2 endless, 3-7 stages")->check(CLI::Range(2, 7));
    cli.add_option("--seeds", seeds, "Seeds, as FIRST-LAST");
    cli.add_option("--frames", frames, "Frames per run")->check(CLI::PositiveNumber);
    cli.add_option("--jobs", jobs, "Runs at once, each in a process of its own")->check(CLI::Range(1, 64));
    cli.add_option("--content", content, "Folder that holds scenes/ and assets/");
    cli.add_flag("--verbose", verbose, "Every frame of the last 150 before a death");
    bool human = false;
    cli.add_flag("--human", human, "The human-like bot (--autoplay human): reaction time and timing noise");
    CLI11_PARSE(cli, argc, argv);

    uint64_t first = 0, last = 0;
    if (std::sscanf(seeds.c_str(), "%lu-%lu", &first, &last) != 2 || last < first) {
        std::fprintf(stderr, "autoplay_survey: --seeds wants FIRST-LAST, not \"%s\"\n", seeds.c_str());
        return 2;
    }
    const app::ContentDir found = app::findContentDir(content, argv[0]);
    if (!found) {
        std::fprintf(stderr, "autoplay_survey: %s\n", found.error().c_str());
        return 1;
    }
    const std::filesystem::path root = found.dir;
    const size_t count = static_cast<size_t>(last - first + 1);
    const auto results = tools::runInWorkers("autoplay_survey", count, jobs, [&] {
        return [&](size_t i) {
            return survey(root, scene, first + i, frames, verbose,
                          human ? Autoplay::Style::Human : Autoplay::Style::Perfect);
        };
    });
    if (!results) return 1;
    const std::vector<std::string>& lines = results->texts;
    int good = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& l = lines[i];
        good += l.rfind("complete", 0) == 0 || l.rfind("50 changes", 0) == 0;
        std::printf("seed %lu: %s\n", first + i, l.empty() ? "(crashed)" : l.c_str());
    }
    std::printf("autoplay_survey: scene %d, %s bot, %d of %zu runs got through\n", scene,
                human ? "human-like" : "perfect", good, count);
    return 0;
}
