/*
 * Runs the level_check and level_gen tools as separate processes and judges them by exit code and
 * printed text, then compares the jump planner with the engine inside this process. The first
 * tests work on the real content folder, read in place or through a temporary copy. The later ones
 * write small pieces into a temporary folder from helpers that place spikes, blocks and gates by
 * angle. Pieces have to be written before the checker or a trial is started on them, since both
 * are handed only the folder and piece names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "planner/JumpPlanner.hpp"
#include "planner/PieceTrial.hpp"
#include "support/TestGame.hpp"

namespace {

// Runs a tool built beside this test; its exit code and everything it printed.
struct ToolRun {
    // Stays -1 when the tool is missing or the pipe cannot be opened, so a run that never happened
    // cannot pass for exit code 0.
    int exitCode = -1;
    std::string output;
};

std::filesystem::path tool(const char* name) {
    std::error_code ec;
    // The link points at the running test binary, so the tools are found beside it whatever the
    // working directory is.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / name;
}

// The arguments go to the shell as they are, so callers put their own quotes around paths. Error
// output is folded into the same pipe, which lets a failing expectation print everything the tool
// said.
ToolRun runTool(const char* name, const std::string& arguments) {
    ToolRun run;
    const auto exe = tool(name);
    if (!std::filesystem::exists(exe)) {
        run.output = exe.string() + " is not built; build the " + name + " target with the tests";
        return run;
    }
    FILE* pipe = ::popen(("'" + exe.string() + "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    // A line longer than the buffer arrives in several reads; appending them puts it together
    // again unchanged.
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
    const int status = ::pclose(pipe);
    // A tool ended by a signal has no exit code of its own and counts as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ToolRun runChecker(const std::string& arguments) {
    return runTool("level_check", arguments);
}

std::string readFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "line N: committed ... / written ...": the first line where two texts part, empty when equal.
std::string firstDifference(const std::string& committed, const std::string& written) {
    std::istringstream a(committed), b(written);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x)),
                   moreB = static_cast<bool>(std::getline(b, y));
        // getline drops the line break, so "a" and "a" with a final newline give equal lines and
        // end together; only comparing the whole texts tells them apart.
        if (!moreA && !moreB) return committed == written ? "" : "the ends of the files";
        // The second condition is for one text ending early where the other goes on with an empty
        // line: both strings are then empty, and only the read results differ.
        if (x != y || moreA != moreB)
            return "line " + std::to_string(line) + ": committed " + x.substr(0, 160) + "\n written   " +
                   y.substr(0, 160);
    }
}

TEST(LevelCheck, EveryGeneratedPieceCanBeCleared) {
    const ToolRun run = runChecker("--jobs 2 --content '" + std::string(ORBIT_CONTENT_DIR) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The leading blank matters: without it "10 failed" would match as well.
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
}

// The committed pieces and their pictures are what level_gen writes, byte for byte: a hand edit or a
// generator change without its output fails here, naming the first file that differs. It writes
// over a copy of the content whose pieces carry a stray trailing blank, so a file it did not write
// again differs too.
TEST(LevelGen, WritesTheCommittedPiecesAndPictures) {
    namespace fs = std::filesystem;
    const fs::path source = ORBIT_CONTENT_DIR;
    testing_support::TempDir copy;
    const std::vector<fs::path> generated = {fs::path("scenes") / "templates" / "pieces",
                                             fs::path("assets") / "art" / "pieces"};
    // The whole of both folders is copied, not just the generated parts, so the tool runs on a
    // full set of scenes and assets.
    for (const char* part : {"scenes", "assets"})
        fs::copy(source / part, copy / part, fs::copy_options::recursive);
    std::vector<fs::path> files;
    for (const fs::path& folder : generated)
        for (const auto& entry : fs::directory_iterator(source / folder)) {
            const fs::path rel = folder / entry.path().filename();
            files.push_back(rel);
            std::ofstream(copy.path() / rel, std::ios::app) << ' ';
        }
    // Guards against a passing test that compared next to nothing, as the loops below would do
    // over nearly empty folders.
    ASSERT_GT(files.size(), 150u);
    const ToolRun run = runTool("level_gen", "--content '" + copy.path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Looks from the copy back to the source, because the list of files holds only committed ones
    // and would miss a new file.
    for (const fs::path& folder : generated)
        for (const auto& entry : fs::directory_iterator(copy.path() / folder))
            EXPECT_TRUE(fs::exists(source / folder / entry.path().filename()))
                << (folder / entry.path().filename()) << " is written by level_gen but not committed";
    for (const fs::path& rel : files) {
        const std::string difference = firstDifference(readFile(source / rel), readFile(copy.path() / rel));
        ASSERT_EQ(difference, "")
            << rel.string()
            << " differs from what level_gen writes: change tools/level_gen.cpp, run it, "
               "commit both";
    }
}

// Small pieces in a content folder of their own, played on the planet of its one run scene (radius
// 4, centre 0) with the character standing on top. Children are placed by delay: degrees the planet
// turns before they reach the character.
class CheckerPieces : public ::testing::Test {
protected:
    CheckerPieces() {
        content.write(
            "scenes/scenes.json",
            R"({ "scenes": [], "layers": ["Default", "Ground", "Player", "Pickup", "Hazard", "Trigger"] })");
        content.write("scenes/earth.json", R"({ "objects": [
            { "name": "Planet", "layer": "Ground",
              "components": [ { "type": "CircleCollider", "radius": 4 }, { "type": "PlanetRotate" } ] },
            { "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 4.45, 0],
              "components": [ { "type": "Body", "kind": "dynamic", "gravityScale": 3, "freezeX": true,
                                "freezeRotation": true },
                              { "type": "CircleCollider", "radius": 0.4 },
                              { "type": "PlayerMovement", "JumpForce": 11, "extraJumpsValue": 2,
                                "checkRadius": 0.15, "whatIsGround": ["Ground"], "groundCheck": "#feet" } ],
              "children": [ { "id": "feet", "name": "Feet", "position": [0, -0.45, 0] } ] } ] })");
    }

    // Delay 0 is the top of the planet, (0, rho); delay 90 is (rho, 0) with a rotation of -90, so
    // the child's own up direction keeps pointing away from the centre.
    static std::string at(float delay, float rho) {
        const float a = (90.0f - delay) * 3.14159265f / 180.0f;
        return R"("position": [)" + std::to_string(rho * std::cos(a)) + ", " +
               std::to_string(rho * std::sin(a)) + R"(, 0], "rotation": [0, 0, )" + std::to_string(-delay) +
               "]";
    }
    // The centre at 4.25 puts the base at 3.95, just under the surface, and the tip at 4.47.
    static std::string spike(float delay) {
        return R"({ "name": "Spike", "layer": "Hazard", )" + at(delay, 4.25f) + R"(, "components": [
            { "type": "PolygonCollider", "isTrigger": true, "points": [[-0.27, -0.3], [0.27, -0.3], [0, 0.22]] },
            { "type": "Damageable" } ] })";
    }
    // Half the height is added to the radius so that the block stands on the surface: height 0.6
    // has its centre at 4.3 and its top at 4.6.
    static std::string block(float delay, float height) {
        return R"({ "name": "Block", "layer": "Ground", )" + at(delay, 4.0f + height / 2) +
               R"(, "components": [ { "type": "BoxCollider", "size": [1.0, )" + std::to_string(height) +
               "] } ] }";
    }
    // At -7.5 the gate is just past the character, so it comes round only after 352.5 degrees,
    // behind the other children. It spans 3.5 to 13.5 from the centre, to meet the character on
    // the ground or in a jump.
    static std::string gate() {
        return R"({ "name": "Gate", "layer": "Trigger", )" + at(-7.5f, 8.5f) + R"(, "components": [
            { "type": "BoxCollider", "isTrigger": true, "size": [0.2, 10] }, { "type": "ChangeMap" } ] })";
    }
    static std::string finish(float delay) {
        return R"({ "name": "Finish", "layer": "Trigger", )" + at(delay, 8.5f) + R"(, "components": [
            { "type": "BoxCollider", "isTrigger": true, "size": [0.3, 10] }, { "type": "Final", "sceneIndex": 2 } ] })";
    }
    // The name is both the file name and the object's name; the checker reports it as pieces/name.
    void piece(const std::string& name, const std::vector<std::string>& children) {
        std::string list;
        for (const auto& c : children) list += (list.empty() ? "" : ",\n") + c;
        content.write("scenes/templates/pieces/" + name + ".json",
                      R"({ "name": ")" + name +
                          R"(", "components": [ { "type": "Body", "kind": "kinematic" } ],
                           "children": [ )" +
                          list + " ] }");
    }
    std::string contentArg() const { return "--content '" + content.path().string() + "'"; }

    testing_support::TempDir content;
};

TEST_F(CheckerPieces, FailuresNameThePieceAndTheReason) {
    piece("clear", {spike(80), block(150, 0.6f), spike(220), gate()});
    piece("finish", {spike(70), finish(140)});
    piece("spike_at_start", {spike(15), gate()});
    piece("wall", {block(90, 8.0f), gate()});
    piece("no_gate", {spike(90)});
    piece("empty_stage", {gate()});  // the empty maps are not pieces to clear
    const ToolRun run = runChecker("--jobs 2 " + contentArg());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Six files are written but five counted, as empty_stage is left out.
    EXPECT_NE(run.output.find("5 pieces, 3 failed"), std::string::npos) << run.output;
    struct Expect {
        const char* piece;
        const char* reason;  // empty: must pass
    };
    for (const Expect& e :
         {Expect{"clear", ""}, Expect{"finish", ""}, Expect{"spike_at_start", "a hazard at"},
          Expect{"wall", "the planner found no timing"},
          Expect{"no_gate", "no piece-change area and no finish"}}) {
        // The colon ends the name, so a piece whose name merely starts the same is not matched.
        const std::string fail = "FAIL pieces/" + std::string(e.piece) + ": ";
        const auto line = run.output.find(fail);
        if (*e.reason == 0) {
            EXPECT_EQ(line, std::string::npos) << run.output;
        } else {
            ASSERT_NE(line, std::string::npos) << e.piece << "\n" << run.output;
            // Cut to this piece's own line, so that a reason printed for another piece cannot
            // satisfy the check.
            const std::string text = run.output.substr(line, run.output.find('\n', line) - line);
            EXPECT_NE(text.find(e.reason), std::string::npos) << text;
        }
    }
}

TEST_F(CheckerPieces, OnePieceByNameIsCheckedAlone) {
    piece("clear", {spike(80), gate()});
    // This piece would fail if it were checked, so exit code 0 also shows that it was left alone.
    piece("wall", {block(90, 8.0f), gate()});
    const ToolRun run = runChecker("--verbose " + contentArg() + " pieces/clear");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ok   pieces/clear"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("standing: cleared on frame"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("wall"), std::string::npos) << run.output;
}

// The planner's model of a jump has to match the engine step for step, or its plans mean nothing.
TEST_F(CheckerPieces, PlannerFollowsTheEngineFrameByFrame) {
    piece("open", {gate()});
    std::string error;
    const auto arena = PieceTrial::arenaFor(content.path(), "pieces/open", error);
    ASSERT_TRUE(arena) << error;
    // Resting height is the planet's radius 4 plus the character's 0.4, not the 4.45 at which the
    // scene places it.
    EXPECT_FLOAT_EQ(arena->standingY(), 4.4f);
    EXPECT_FLOAT_EQ(arena->feetOffset, -0.45f);
    PieceTrial trial(content.path(), *arena);
    ASSERT_TRUE(trial.start("pieces/open", 0.0f, 0.0f)) << trial.error();
    JumpPlanner::Options o;
    o.frames = 150;
    o.surviveWins = true;
    std::vector<float> planned, real;
    // A ground jump and an air jump; two more presses find no jump left; then a ground and an air jump.
    const std::vector<int> presses{6, 12, 18, 40, 90, 100};
    // The snapshot has to be taken before play moves the trial on, so that both start from the
    // same state.
    JumpPlanner(trial.snapshot(), o).replay(presses, &planned);
    trial.play(presses, o.frames, &real);
    // The loop below indexes both lists by the length of one.
    ASSERT_EQ(planned.size(), real.size());
    float worst = 0.0f, top = 0.0f;
    for (size_t i = 0; i < real.size(); ++i) {
        worst = std::max(worst, std::abs(planned[i] - real[i]));
        top = std::max(top, real[i]);
    }
    EXPECT_GT(top, 4.4f + 3.0f);  // the double jump really went up
    // The bound holds for the worst single frame, so a brief drift is not averaged away.
    EXPECT_LT(worst, 0.02f);
}

}  // namespace
