// The command line: options, scripts, the saved state in and out, and a scripted headless run.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <thread>

#include <unistd.h>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/StateJson.hpp"
#include "app/StopSignals.hpp"
#include "support/TestGame.hpp"

using testing_support::TempDir;

namespace {

// Builds an argv the way a shell would, with the program name first. The pointers lead into args,
// which is held by value and so lives until parseOptions returns. The code starts at -1, a value
// none of the tests expect, so a code left unset shows up.
std::optional<app::Options> parse(std::vector<std::string> args, int& code) {
    args.insert(args.begin(), "orbit-hop");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    code = -1;
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), code);
}

// Runs a whole game in this process and gives back its exit code. Options that do not parse return
// their own code at once, and then out is left as it was. Stdout capture is global to the process
// and cannot be nested, so two calls must not overlap in time.
int runGame(std::vector<std::string> args, std::string* out = nullptr) {
    int code = 0;
    auto options = parse(std::move(args), code);
    if (!options) return code;
    options->quiet = true;
    // Several games may run one after another in a single test, and statics would otherwise carry
    // over from one to the next.
    testing_support::freshProcessCounters();
    testing::internal::CaptureStdout();
    // The GameApp is a temporary, destroyed at the end of this statement, so its shutdown is over
    // before the output is collected and before a caller opens the save.
    const int rc = app::GameApp(*options).run();
    const std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return rc;
}

// Reads one integer straight from the save file, past the game's own store. The result is -1 when
// the file, the table or the key is missing: a failed prepare leaves st null, stepping it yields
// no row, and finalizing null does nothing. That makes it usable for polling a save that does not
// exist yet.
int readKey(const std::filesystem::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    // Read-only, so looking for a save does not create an empty one and cannot alter the one being
    // checked.
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

}  // namespace

TEST(OptionsTest, BadOptionsExitWithTwoAndHelpWithZero) {
    // One code variable serves all the cases; parse() puts it back to -1 each time, so a 2 from
    // one case cannot pass for the result of the next.
    int code = 0;
    EXPECT_TRUE(parse({"--headless", "--scene", "3", "--frames", "10", "--size", "800x600"}, code));
    EXPECT_FALSE(parse({"--bogus"}, code));
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(parse({"--frames", "ten"}, code));
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(parse({"--size", "800by600"}, code));
    EXPECT_EQ(code, 2);
    // Help goes to stdout, so it is captured both to look into it and to keep it out of the test's
    // own output.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parse({"--help"}, code));
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(help.find("--dump-state"), std::string::npos);
}

TEST(ScriptTest, LinesParseAndABadLineIsNamed) {
    std::string error;
    // The comment and the blank line yield no events, and an object name runs to the end of its
    // line, spaces included.
    auto s = app::Script::parse(
        "# warm up\n\n60 tap 540 960\n61 key-down Space\n62 key-up Space\n"
        "90 press Revive Button\n",
        "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_FALSE(s->at(90).empty());
    EXPECT_EQ(s->at(90).front().object, "Revive Button");
    EXPECT_EQ(s->at(61).front().key, platform::Key::Space);
    // A frame without lines gives an empty list, so the game can ask for any frame.
    EXPECT_TRUE(s->at(5).empty());

    // Pointer lines keep their order within a frame and may lie beside the canvas; key names may
    // hold spaces.
    auto p = app::Script::parse(
        "7 pointer-down 10.5 20\n7 pointer-move -40 20\n7 pointer-up -40 21\n"
        "8 touch-down 3 5 6\n9 key-down Left Shift\n10 focus-lost\n11 focus-gained\n",
        "p.txt", error);
    ASSERT_TRUE(p) << error;
    ASSERT_EQ(p->at(7).size(), 3u);
    EXPECT_EQ(p->at(7)[1].kind, app::ScriptEvent::Kind::PointerMove);
    // An x of -40 lies left of the canvas. Pointer lines may go there, as a real pointer leaves
    // the window in mid-drag, while a tap at such a place is refused below.
    EXPECT_EQ(p->at(7)[1].point, glm::vec2(-40.0f, 20.0f));
    EXPECT_EQ(p->at(8).front().touch, 3);
    EXPECT_EQ(p->at(9).front().key, platform::keyFromName("Left Shift"));
    EXPECT_EQ(p->at(10).front().kind, app::ScriptEvent::Kind::FocusLost);
    EXPECT_EQ(p->at(11).front().kind, app::ScriptEvent::Kind::FocusGained);

    // Each entry is a script and a piece of the message it must cause. The piece may stand
    // anywhere in the message, and where it includes "s.txt:2" it also pins the line number, which
    // counts comment lines too.
    const std::pair<const char*, const char*> bad[] = {
        {"10 jump\n", "s.txt:1: unknown action \"jump\""},
        {"x tap 1 1\n", "s.txt:1: a line starts with a frame number"},
        {"# ok\n5 key-down Spacebarr\n", "s.txt:2: unknown key \"Spacebarr\""},
        {"5 tap 2000 10\n", "outside the 1080 x 1920 canvas"},
        {"5 press\n", "expected press <object name>"},
        {"5 drag 1 2 3 4\n", "expected drag <x1> <y1> <x2> <y2> <frames>"},
        {"5 drag 1 2 3 2000 10\n", "drag point outside"},
        {"5 drag 1 2 3 4 0\n", "a drag lasts 1 to"},
        {"5 pointer-down 10\n", "expected pointer-down <x> <y>"},
        {"5 pointer-move 1 2 3\n", "expected pointer-move <x> <y>"},
        {"5 touch-up 1 2\n", "expected touch-up <finger> <x> <y>"},
        {"5 pointer-up 1e9 0\n", "too far outside the canvas"},
        {"5 key-down\n", "expected a key name"},
        {"5 focus-lost now\n", "expected focus-lost alone"},
    };
    for (const auto& [text, expected] : bad) {
        EXPECT_FALSE(app::Script::parse(text, "s.txt", error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(ScriptTest, ADragIsAPressAnEvenMoveAndAReleaseOverItsFrames) {
    std::string error;
    // Starts on frame 10 and lasts 4, so the release falls on frame 14. Frame 12 is halfway: 900 -
    // 800 * 2 / 4 = 500.
    auto s = app::Script::parse("10 drag 900 960 100 960 4\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    using K = app::ScriptEvent::Kind;
    ASSERT_FALSE(s->at(10).empty());
    EXPECT_EQ(s->at(10).front().kind, K::PointerDown);
    EXPECT_EQ(s->at(10).front().point, glm::vec2(900, 960));
    ASSERT_FALSE(s->at(12).empty());
    EXPECT_EQ(s->at(12).front().kind, K::PointerMove);
    EXPECT_EQ(s->at(12).front().point, glm::vec2(500, 960));
    // The last frame holds two events, with the release as the second, at the exact end point.
    ASSERT_EQ(s->at(14).size(), 2u);
    EXPECT_EQ(s->at(14).back().kind, K::PointerUp);
    EXPECT_EQ(s->at(14).back().point, glm::vec2(100, 960));
    EXPECT_TRUE(s->at(15).empty());

    // The lines of one frame keep their order, a drag's step among them.
    auto mixed = app::Script::parse("10 tap 1 1\n9 drag 0 0 100 0 2\n10 press X\n", "m.txt", error);
    ASSERT_TRUE(mixed) << error;
    const auto ten = mixed->at(10);
    ASSERT_EQ(ten.size(), 3u);
    EXPECT_EQ(ten[0].kind, K::Tap);
    EXPECT_EQ(ten[1].kind, K::PointerMove);
    EXPECT_EQ(ten[1].point, glm::vec2(50, 0));
    EXPECT_EQ(ten[2].kind, K::Press);

    // A thousand of the longest drags cost a line each, not a step each (100 million steps in all).
    std::string many;
    // The drags start on frames 1 to 1000 and each lasts 100000, so on frame 50000 all of them are
    // under way and give one move each.
    for (int i = 0; i < 1000; ++i) many += std::to_string(1 + i) + " drag 0 0 1080 1920 100000\n";
    auto drags = app::Script::parse(many, "many.txt", error);
    ASSERT_TRUE(drags) << error;
    EXPECT_EQ(drags->at(50000).size(), 1000u);
    // The drag that began on frame 1 ends on frame 1 + 100000. It stands first in the script, so
    // its last move is event 0 and its release event 1, ahead of the other drags' moves.
    EXPECT_EQ(drags->at(100001)[1].kind, K::PointerUp) << "the first drag ends as the others move on";

    // The text is nothing but '#', a valid comment of any length, so the size alone can be what is
    // refused: one byte over the limit of 16777216.
    EXPECT_FALSE(app::Script::parse(std::string(app::Script::maxBytes + 1, '#'), "big.txt", error));
    EXPECT_NE(error.find("big.txt: 16777217 bytes; a script holds at most 16777216"), std::string::npos)
        << error;
}

TEST(StateJsonTest, DumpAndLoadRoundTripWithTypes) {
    platform::Log log;
    log.setEcho(false);
    platform::Store store({}, log);
    store.setInt("Jumps", 12);
    store.setFloat("Music", 0.5f);
    store.setString("Language", "Ru");
    // Goes through the text form and not just the values: an int must come out as an integer and a
    // float as a JSON float, or loading the dump would change the type of the key.
    const auto j = nlohmann::json::parse(app::dumpState(store));
    EXPECT_EQ(j["Jumps"], 12);
    EXPECT_TRUE(j["Music"].is_number_float());
    EXPECT_EQ(j["Language"], "Ru");

    std::string error;
    // parseState only returns the entries; nothing reaches a store until replaceAll is called with
    // them.
    auto entries = app::parseState(j.dump(), error);
    ASSERT_TRUE(entries) << error;
    platform::Store copy({}, log);
    copy.replaceAll(*entries);
    EXPECT_EQ(copy.getInt("Jumps"), 12);
    EXPECT_FLOAT_EQ(copy.getFloat("Music"), 0.5f);
    EXPECT_EQ(copy.getString("Language"), "Ru");

    // The top level has to be an object and each value a plain one. The last number needs more
    // than the 32 bits an integer key has.
    EXPECT_FALSE(app::parseState("[1]", error));
    EXPECT_FALSE(app::parseState(R"({"a": [1]})", error));
    EXPECT_NE(error.find("\"a\""), std::string::npos);
    EXPECT_FALSE(app::parseState(R"({"a": 99999999999})", error));
}

TEST(StateJsonTest, ValuesTheStoreCannotHoldAreRefusedByKeyAndEveryDumpLoadsBack) {
    // The integers lie just outside what a key holds: 2147483648 is one above the largest 32-bit
    // value and -2147483649 one below the smallest. 18446744073709551615 is the largest unsigned
    // 64-bit value and would turn into -1 if it were merely narrowed. 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38, and 1e999 does not fit a double either. The
    // brackets are balanced, so their depth of 300 is the only objection.
    const std::pair<std::string, const char*> refused[] = {
        {"1e999", "number out of range"},
        {R"({"coins": 18446744073709551615})", "\"coins\": integer out of 32-bit range"},
        {R"({"coins": 2147483648})", "\"coins\": integer out of 32-bit range"},
        {R"({"coins": -2147483649})", "\"coins\": integer out of 32-bit range"},
        {R"({"muted": 1e39})", "\"muted\": number out of single-precision range"},
        {R"({"muted": -1e300})", "\"muted\": number out of single-precision range"},
        {R"({"a": 1e999})", "number out of range"},
        {std::string(300, '[') + std::string(300, ']'), "nested deeper"},
    };
    for (const auto& [text, expected] : refused) {
        std::string error;
        EXPECT_FALSE(app::parseState(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << ": " << error;
    }

    platform::Log log;
    log.setEcho(false);
    platform::Store store({}, log);
    // The ends of both ranges, which have to pass the limits above unharmed; the smallest
    // subnormal float also needs enough digits in the dump to come back as itself.
    store.setInt("low", std::numeric_limits<int32_t>::min());
    store.setInt("high", std::numeric_limits<int32_t>::max());
    store.setFloat("most", std::numeric_limits<float>::max());
    store.setFloat("least", -std::numeric_limits<float>::max());
    store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.setFloat("inf", std::numeric_limits<float>::infinity());
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    std::string error;
    const auto back = app::parseState(app::dumpState(store), error);
    ASSERT_TRUE(back) << error;
    platform::Store copy({}, log);
    copy.replaceAll(*back);
    // Compared for exact equality, floats included: a dump that is loaded back may not lose a
    // single bit.
    for (const char* key : {"low", "high"}) EXPECT_EQ(copy.getInt(key), store.getInt(key)) << key;
    for (const char* key : {"most", "least", "tiny"})
        EXPECT_EQ(copy.getFloat(key), store.getFloat(key)) << key;
    EXPECT_FALSE(copy.hasKey("inf")) << "JSON cannot hold it: left out rather than dumped as null";
    EXPECT_FALSE(copy.hasKey("nan"));
}

TEST(HeadlessRunTest, TapsEverySixtyFramesAreCountedAndScoredAndStored) {
    TempDir dir;
    std::string script = "# a tap every 60 frames\n";
    // Ten taps, on frames 60, 120 and so on up to 600.
    for (int f = 60; f <= 600; f += 60) script += std::to_string(f) + " tap 540 960\n";
    const auto scriptFile = dir.write("taps.txt", script);
    std::string out;
    const auto logFile = dir.path() / "log.txt";
    ASSERT_EQ(runGame({"--headless", "--scene", "3", "--frames", "600", "--data-dir",
                       (dir.path() / "d").string(), "--script", scriptFile.string(), "--dump-state",
                       "--log-file", logFile.string(), "--verbose"},
                      &out),
              0);
    // The dump is parsed as the whole of stdout, so anything else the game printed there would
    // fail here.
    const auto state = nlohmann::json::parse(out);
    // Every jump made is counted: the taps that came while the character could jump.
    // Made by the game, the log is the user's alone, like the save.
    EXPECT_EQ(std::filesystem::status(logFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream log(logFile);
    // The expected number is taken from the verbose log and not from the ten taps, since a tap
    // that comes while no jump is possible does not count.
    int jumps = 0;
    for (std::string line; std::getline(log, line);) jumps += line == "[debug] Can jump";
    EXPECT_GT(jumps, 0);
    EXPECT_EQ(state["Jumps"], jumps);
    // One point per nine frame ticks while time runs (the start countdown holds it still).
    const int score = state["SaveScore"];
    EXPECT_GT(score, 0);
    // The bound is what 600 frames could give at most, 66 points; the countdown makes the real
    // score smaller.
    EXPECT_LE(score, 600 / 9);
    // The save file must agree with the dump, which shows that the values were written to disk by
    // the time the run ended.
    EXPECT_EQ(readKey(dir.path() / "d" / "save.db", "Jumps"), jumps);
    EXPECT_EQ(readKey(dir.path() / "d" / "save.db", "SaveScore"), score);
}

// The diagnostic lines (the achievements' keys read on a menu start, the pieces shown and the jumps
// in a run) stay out of the log unless asked for; the rest of the log is the same either way.
TEST(HeadlessRunTest, TheDiagnosticLinesAreInTheLogOnlyWithVerbose) {
    TempDir dir;
    const auto script = dir.write("jump.txt", "130 key-down Space\n132 key-up Space\n");
    // Runs one scene and returns its log line by line. Log and data folder carry the scene and a
    // "v" for verbose in their names, so the second run starts from an empty save like the first
    // and the two logs can be compared.
    const auto lines = [&](const char* scene, bool verbose) {
        const std::string run = std::string(scene) + (verbose ? "v" : "");
        const auto logFile = dir.path() / ("log" + run + ".txt");
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      scene,
                                      "--frames",
                                      "150",
                                      "--data-dir",
                                      (dir.path() / ("d" + run)).string(),
                                      "--script",
                                      script.string(),
                                      "--log-file",
                                      logFile.string()};
        if (verbose) args.push_back("--verbose");
        EXPECT_EQ(runGame(args), 0);
        std::ifstream log(logFile);
        std::vector<std::string> all;
        for (std::string line; std::getline(log, line);) all.push_back(line);
        return all;
    };
    for (const char* scene : {"0", "2"}) {
        SCOPED_TRACE(std::string("scene ") + scene);
        const std::vector<std::string> plain = lines(scene, false), verbose = lines(scene, true);
        // What is left of the verbose log once the lines that begin with "[debug] " are counted
        // and taken out; order is kept, so the comparison also catches a line that moved.
        std::vector<std::string> rest;
        int debug = 0;
        for (const std::string& line : verbose)
            if (line.rfind("[debug] ", 0) == 0)
                ++debug;
            else
                rest.push_back(line);
        // Without this the comparison would also hold for a game that writes no diagnostic lines
        // at all.
        EXPECT_GT(debug, 0);
        EXPECT_EQ(plain, rest);
    }
}

// On a phone a second thumb taps while the first still rests on the screen: it jumps too, but not
// where it lands on a control.
TEST(HeadlessRunTest, ASecondFingerJumpsWhereNoControlIs) {
    TempDir dir;
    // Rests finger 1 on the screen from frame 200 to 240 and taps with finger 2 on frames 215 to
    // 217, then returns the jumps counted. A missing count reads as -1, which matches neither
    // expectation.
    const auto jumpsWith = [&](const std::string& name, const std::string& secondFinger) {
        // Past the start's countdown, before the first obstacle comes round.
        const auto script =
            dir.write(name + ".txt", "200 touch-down 1 540 960\n215 touch-down 2 " + secondFinger +
                                         "\n217 touch-up 2 " + secondFinger + "\n240 touch-up 1 540 960\n");
        std::string out;
        EXPECT_EQ(runGame({"--headless", "--scene", "3", "--frames", "260", "--data-dir",
                           (dir.path() / name).string(), "--script", script.string(), "--dump-state"},
                          &out),
                  0);
        return nlohmann::json::parse(out).value("Jumps", -1);
    };
    // One jump for the resting finger and one for the second.
    EXPECT_EQ(jumpsWith("free", "300 1500"), 2);
    // The pause button's corner.
    EXPECT_EQ(jumpsWith("pause", "1000 60"), 1);
}

TEST(HeadlessRunTest, ALoadedStateComesBeforeTheFirstSceneAndBadFilesExitWithTwo) {
    TempDir dir;
    // Thirty frames without input add no jump, so 41 must come out exactly as it went in; a state
    // loaded after the scene had started could be missed or overwritten.
    const auto state = dir.write("state.json", R"({ "Jumps": 41, "Language": "Ru" })");
    std::string out;
    ASSERT_EQ(runGame({"--headless", "--scene", "3", "--frames", "30", "--data-dir",
                       (dir.path() / "d").string(), "--load-state", state.string(), "--dump-state"},
                      &out),
              0);
    EXPECT_EQ(nlohmann::json::parse(out)["Language"], "Ru");
    EXPECT_EQ(nlohmann::json::parse(out)["Jumps"], 41);

    // One file is not JSON and the other names an unknown action; both must end the run with the
    // same code as a bad option.
    const auto broken = dir.write("broken.json", "{ nope");
    EXPECT_EQ(runGame({"--headless", "--load-state", broken.string()}), 2);
    const auto badScript = dir.write("bad.txt", "5 fly\n");
    EXPECT_EQ(runGame({"--headless", "--script", badScript.string()}), 2);
}

TEST(HeadlessRunTest, ARefusedLoadStateLeavesTheSaveAsItWas) {
    TempDir dir;
    const std::string data = (dir.path() / "d").string();
    // Gives the folder a valid save first, so there is something that a refused load could damage.
    ASSERT_EQ(runGame({"--headless", "--frames", "2", "--data-dir", data, "--load-state",
                       dir.write("good.json", R"({"coins": 77})").string()}),
              0);
    // The second text has a valid coins value ahead of the bad one: if entries were stored as they
    // are read, the save would hold 5 instead of 77.
    for (const char* bad : {"1e999", R"({"coins": 5, "muted": 1e39})", R"({"coins": 18446744073709551615})"})
        EXPECT_EQ(runGame({"--headless", "--frames", "2", "--data-dir", data, "--load-state",
                           dir.write("bad.json", bad).string()}),
                  2)
            << bad;
    EXPECT_EQ(readKey(dir.path() / "d" / "save.db", "coins"), 77);
}

TEST(HeadlessRunTest, AnEndingTheSystemAsksForFlushesAndExitsZero) {
    // A fresh folder and a full run for each signal, so one signal's save cannot stand in for
    // another's.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The save is the player's alone, also in a folder made for --data-dir.
        TempDir dir;
        const auto data = dir.path() / "made" / "d";
        int rc = -1;
        std::string out;
        // The run blocks its caller, so it gets a thread of its own while this one sends the
        // signal. The frame count is far beyond what the waiting time allows, which leaves the
        // signal as the way it ends.
        std::thread game([&] {
            rc = runGame({"--headless", "--scene", "3", "--autoplay", "--frames", "100000000", "--data-dir",
                          data.string(), "--dump-state"},
                         &out);
        });
        // Past the countdown, so the score has been written.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::kill(::getpid(), signal);
        // rc and out are written by the other thread and may be read only after the join.
        game.join();
        EXPECT_EQ(rc, 0);
        const auto state = nlohmann::json::parse(out);
        // An assertion and not an expectation, because looking up a missing key in a const json
        // object is undefined.
        ASSERT_TRUE(state.contains("SaveScore"));
        EXPECT_EQ(readKey(data / "save.db", "SaveScore"), state["SaveScore"]);
        namespace fs = std::filesystem;
        // Masked to the permission bits proper, then compared whole: read and write for the owner
        // and nothing for group or others.
        EXPECT_EQ(fs::status(data / "save.db").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
        // Both folders were missing before the run, so the one in between is the game's work as
        // well and must be just as closed.
        EXPECT_EQ(fs::status(data.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

TEST(HeadlessRunTest, AStopBeforeTheGameStartsStillWritesTheLoadedStateAndExitsZero) {
    TempDir dir;
    const auto state = dir.write("state.json", R"({ "coins": 4321 })");
    const auto data = dir.path() / "d";
    // As main does before anything else; the stop comes before the game has read a single option.
    const app::StopSignals early;
    ::raise(SIGTERM);
    // raise() returns after the handler has run, so the stop is already noted when the options are
    // parsed. With this frame count a forgotten stop would show as a run that does not end.
    EXPECT_EQ(runGame({"--headless", "--frames", "100000000", "--data-dir", data.string(), "--load-state",
                       state.string()}),
              0);
    // Stopping early must not drop the state given on the command line: it still has to reach the
    // save.
    EXPECT_EQ(readKey(data / "save.db", "coins"), 4321);
}

TEST(HeadlessRunTest, ASecondCopyOnTheSameDataFolderExitsThreeAndTouchesNothing) {
    TempDir dir;
    const auto data = dir.path() / "d";
    // The two states differ widely in coins, so the final value tells whose data is in the save.
    const auto first = dir.write("first.json", R"({ "coins": 100, "InfoID": 1 })");
    const auto second = dir.write("second.json", R"({ "coins": 999999 })");
    // Shared with the thread below, and read again only once it has been joined.
    int rc = -1;
    std::string out;
    std::thread running([&] {
        rc = runGame({"--headless", "--scene", "2", "--autoplay", "--frames", "100000000", "--data-dir",
                      data.string(), "--load-state", first.string(), "--dump-state"},
                     &out);
    });
    // Waits until the first copy has taken the folder and saved its state. readKey gives -1 while
    // there is no save yet, which is below 100 and keeps the loop going; the deadline stops a
    // failed start from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readKey(data / "save.db", "coins") < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // Not through runGame: the first copy's --dump-state holds the one capture of stdout.
    int code = 0;
    auto options = parse({"--headless", "--frames", "60", "--data-dir", data.string(), "--load-state",
                          second.string(), "--dump-state"},
                         code);
    ASSERT_TRUE(options);
    options->quiet = true;
    // Exit code 3 is for a folder in use, apart from the 2 for bad options and files.
    EXPECT_EQ(app::GameApp(*options).run(), 3);
    // Lets the first copy play on after the second has gone, so the check below covers progress
    // made after the encounter as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGTERM);
    running.join();
    ASSERT_EQ(rc, 0);
    // The bot may collect coins while it plays, so the balance is at least the 100 it started
    // with. The save must then equal the dump exactly, not merely lie above 100.
    const int shown = nlohmann::json::parse(out)["coins"];
    EXPECT_GE(shown, 100);
    EXPECT_EQ(readKey(data / "save.db", "coins"), shown) << "the first copy's progress, all of it";
    // The folder is free again once the first copy is gone.
    EXPECT_EQ(runGame({"--headless", "--frames", "2", "--data-dir", data.string()}), 0);
}

TEST(HeadlessRunTest, TheUiDumpListsControlsAndAScriptedPressActsOnlyWhereATapWould) {
    TempDir dir;
    // The pause panel's RESUME is hidden until the pause button opens it.
    const auto script = dir.write("s.txt", "150 press ResumeButton\n200 press PauseButton\n");
    std::string out;
    // The refused press leaves its trace in the log, while the dump shows how things stand at the
    // end of the run.
    const auto logFile = dir.path() / "log.txt";
    ASSERT_EQ(
        runGame({"--headless", "--scene", "3", "--frames", "240", "--data-dir", (dir.path() / "d").string(),
                 "--script", script.string(), "--dump-ui", "--log-file", logFile.string()},
                &out),
        0);
    const auto ui = nlohmann::json::parse(out);
    EXPECT_EQ(ui["scene"], 3);
    EXPECT_EQ(ui["name"], "Earth");
    EXPECT_EQ(ui["timeScale"], 0.0) << "the pause button stopped the game";
    // Indexed by name for the checks below; where two controls share a name, the later one wins.
    std::map<std::string, nlohmann::json> byName;
    for (const auto& c : ui["controls"]) byName[c["name"].get<std::string>()] = c;
    // Asserted first because operator[] on a map would quietly insert an empty entry for a missing
    // name.
    ASSERT_TRUE(byName.count("ResumeButton"));
    EXPECT_EQ(byName["ResumeButton"]["kind"], "Button");
    EXPECT_TRUE(byName["ResumeButton"]["pressable"].get<bool>());
    EXPECT_FALSE(byName["PauseButton"]["pressable"].get<bool>()) << "the pause panel covers it";
    EXPECT_EQ(byName["ScoreText"]["kind"], "Text");
    const auto rect = byName["ResumeButton"]["rect"];
    // Entry 0 of a rect is its left edge and entry 2 its width, so this is the horizontal centre:
    // 540 on a canvas 1080 wide.
    EXPECT_NEAR(rect[0].get<double>() + rect[2].get<double>() / 2, 540.0, 1.0);
    std::ifstream log(logFile);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The press on frame 150 comes before the panel is open and is refused with a reason instead
    // of reaching the hidden button.
    EXPECT_NE(text.find("\"ResumeButton\" is not pressed: hidden"), std::string::npos) << text;
}

TEST(HeadlessRunTest, TheUiDumpGivesParentsTextSizesAndContrastAndTheWorldThingsDrawn) {
    TempDir dir;
    std::string out;
    // The window is half the canvas in each direction, which separates canvas units from pixels:
    // the rects below are still in canvas units, while font sizes are in pixels.
    ASSERT_EQ(runGame({"--headless", "--scene", "3", "--frames", "30", "--size", "540x960", "--data-dir",
                       (dir.path() / "d").string(), "--dump-ui"},
                      &out),
              0);
    const auto ui = nlohmann::json::parse(out);
    std::map<std::string, nlohmann::json> byName;
    // emplace keeps the first control of each name, so "Label" means the first one listed even if
    // other buttons have a label of the same name.
    for (const auto& c : ui["controls"]) byName.emplace(c["name"].get<std::string>(), c);
    ASSERT_TRUE(byName.count("Player"));
    EXPECT_EQ(byName["Player"]["kind"], "World");
    const auto player = byName["Player"]["rect"];
    // The character stands on the planet, in the middle of the canvas's width.
    EXPECT_NEAR(player[0].get<double>() + player[2].get<double>() / 2, 540.0, 40.0);
    // A lower bound on the width, so a character reduced to a point in the right place does not
    // pass.
    EXPECT_GT(player[2].get<double>(), 40.0);
    EXPECT_EQ(byName["Label"]["parent"], "PauseButton") << "the pause button's label";
    // Holds either when the object is not listed at all or when it is listed without a parent; the
    // first test guards the second.
    EXPECT_TRUE(byName["RunUi"].is_null() || byName["RunUi"]["parent"].is_null());
    // At 540 x 960 a canvas point is half a pixel: the score's 130 points are drawn at 65 px.
    EXPECT_NEAR(byName["ScoreText"]["fontPx"].get<double>(), 65.0, 1.0);
    // White figures on the night sky read well; the contrast is measured against what lies under.
    EXPECT_GT(byName["ScoreText"]["contrast"].get<double>(), 4.5);
    EXPECT_FALSE(byName["PauseButton"].contains("fontPx")) << "only texts have a size";
}

TEST(HeadlessRunTest, FocusLostInARunPausesItAndARecordingKeepsTheFocusLines) {
    TempDir dir;
    // Sixty frames lie between losing the focus and regaining it, and the run goes on for another
    // forty.
    const auto script = dir.write("s.txt", "200 focus-lost\n260 focus-gained\n");
    const auto recorded = dir.path() / "r.txt";
    std::string out;
    ASSERT_EQ(runGame({"--headless", "--scene", "3", "--frames", "300", "--autoplay", "--data-dir",
                       (dir.path() / "d").string(), "--script", script.string(), "--record",
                       recorded.string(), "--dump-ui"},
                      &out),
              0);
    std::ifstream in(recorded);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searched for and not compared as a whole, because the record also holds the bot's own
    // presses. The frame numbers must be those of the script.
    EXPECT_NE(text.find("200 focus-lost\n"), std::string::npos) << text;
    EXPECT_NE(text.find("260 focus-gained\n"), std::string::npos) << text;
}

TEST(HeadlessRunTest, AGiftClaimedAtNowIsListedAsANotificationThreeHoursOn) {
    TempDir dir;
    // A content folder of its own with a single scene, so the test does not depend on the scenes
    // the game ships with.
    dir.write("c/scenes/scenes.json", R"({ "scenes": [ { "name": "MainMenu", "file": "gift.json" } ],
                                          "layers": [ "Default", "UI" ] })");
    // The wait of 10800000 ms is 3 * 60 * 60 * 1000, three hours. The reward is linked to the
    // notification component through "push", and the button's click leads to the reward's Click
    // operation.
    dir.write("c/scenes/gift.json",
              R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [ { "id": "push", "name": "Push", "components": [ { "type": "PushNotificationsComponent" } ] },
        { "id": "gift", "name": "GiftButton", "components": [
          { "type": "RectTransform", "sizeDelta": [400, 200] }, { "type": "Image" },
          { "type": "Button", "onClick": [ { "target": "#gift/Reward", "op": "Click" } ] },
          { "type": "Reward", "msToWait": 10800000, "push": "#push" } ],
          "children": [ { "name": "Timer", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] } ] })");
    const auto state = dir.write("state.json", R"({ "NotifIndex": 1 })");
    // On frame 60 the scene has long been started, and thirty frames remain after the press before
    // the run ends.
    const auto script = dir.write("press.txt", "60 press GiftButton\n");
    const std::string data = (dir.path() / "d").string(), content = (dir.path() / "c").string();
    std::string out;
    ASSERT_EQ(runGame({"--headless", "--content", content, "--data-dir", data, "--load-state", state.string(),
                       "--script", script.string(), "--frames", "90", "--now", "2026-06-01T12:00:00",
                       "--dump-state"},
                      &out),
              0);
    EXPECT_EQ(nlohmann::json::parse(out)["CheckedReward"], 1);

    // A second run on the same folder, five minutes later by its clock: the entry must have been
    // kept on disk by the first. Listing needs neither a scene nor a frame count.
    ASSERT_EQ(runGame({"--data-dir", data, "--now", "2026-06-01T12:05:00", "--list-notifications"}, &out), 0);
    const auto listed = nlohmann::json::parse(out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["title"], "Gift!");
    EXPECT_EQ(listed[0]["channel"], "money");
    // Pressed on frame 60 of a clock that runs with game time: almost a second after 12:00.
    EXPECT_EQ(listed[0]["fireTime"], "2026-06-01T15:00:00");
    // One second past the hour the notification's time has gone by, so it is no longer listed.
    ASSERT_EQ(runGame({"--data-dir", data, "--now", "2026-06-01T15:00:01", "--list-notifications"}, &out), 0);
    EXPECT_EQ(nlohmann::json::parse(out).size(), 0u);
    // The time lacks the "T" and the seconds, and is refused like any other bad option value.
    EXPECT_EQ(runGame({"--list-notifications", "--now", "2026-06-01 12:00"}), 2);
}

TEST(HeadlessRunTest, TheOnBellAndThenTheGiftScheduleOneNotification) {
    TempDir dir;
    const auto state = dir.write("state.json", R"({ "InfoID": 1 })");
    // The bell is pressed twice before the gift is claimed, all within one run, so repeated
    // scheduling and scheduling from two places are both covered.
    const auto script =
        dir.write("press.txt", "30 press NotifOnButton\n45 press NotifOnButton\n60 press GiftButton\n");
    const std::string data = (dir.path() / "d").string();
    ASSERT_EQ(runGame({"--headless", "--data-dir", data, "--load-state", state.string(), "--script",
                       script.string(), "--frames", "90", "--now", "2027-01-02T10:00:00"}),
              0);
    std::string out;
    // Listed five minutes after the claim, while the gift's notification is still to come.
    ASSERT_EQ(runGame({"--data-dir", data, "--now", "2027-01-02T10:05:00", "--list-notifications"}, &out), 0);
    const auto listed = nlohmann::json::parse(out);
    // The presses must not pile up entries: one is left, whichever of them scheduled.
    ASSERT_EQ(listed.size(), 1u) << out;
    EXPECT_EQ(listed[0]["channel"], "money");
    // The list of notifications is kept as private as the save: read and write for the owner
    // alone.
    EXPECT_EQ(std::filesystem::status(dir.path() / "d" / "notifications.jsonl").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The bot's presses and a script's pointer lines are recorded as they reach the game; the record
// replayed with the same seed gives the same run. A record that cannot be written exits with 2.
TEST(HeadlessRunTest, ARecordedRunReplaysToTheSameState) {
    TempDir dir;
    // Two moves fall on frame 131. The game sees the pointer where the frame finds it, so the
    // later position is the one that counts and the one recorded.
    const auto script = dir.write("in.txt",
                                  "130 pointer-down 540 1200\n131 pointer-move 560 1100\n"
                                  "131 pointer-move 580 1000\n140 pointer-up 580 1000\n");
    const auto record = dir.path() / "rec.txt";
    std::string live, replayed;
    // Seed, scene and frame count match those of the replay; the data folders differ, so the
    // replay does not start from the first run's save.
    ASSERT_EQ(runGame({"--headless", "--scene", "4", "--seed", "9", "--frames", "900", "--autoplay",
                       "--data-dir", (dir.path() / "a").string(), "--script", script.string(), "--record",
                       record.string(), "--dump-state"},
                      &live),
              0);
    // No --autoplay here: the bot's presses have to come from the record, or they would be made
    // twice.
    ASSERT_EQ(runGame({"--headless", "--scene", "4", "--seed", "9", "--frames", "900", "--data-dir",
                       (dir.path() / "b").string(), "--script", record.string(), "--dump-state"},
                      &replayed),
              0);
    // Makes sure there was something to replay: two runs without a jump could be equal with an
    // empty record.
    EXPECT_GE(nlohmann::json::parse(live).value("Jumps", 0), 3);
    EXPECT_EQ(nlohmann::json::parse(live), nlohmann::json::parse(replayed));
    std::ifstream in(record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading line break ties the match to the start of a line, and the two lines must follow
    // each other directly.
    EXPECT_NE(text.find("\n131 pointer-move 580 1000\n140 pointer-up 580 1000\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("pointer-move 560 1100"), std::string::npos) << "a move the frame never saw";
    // The script holds no key lines, so this one comes from the bot.
    EXPECT_NE(text.find(" key-down Space\n"), std::string::npos);

    // The folders on the way to the record do not exist, so the file cannot be opened.
    EXPECT_EQ(
        runGame({"--headless", "--frames", "5", "--record", (dir.path() / "no" / "such" / "r.txt").string()}),
        2);
}
