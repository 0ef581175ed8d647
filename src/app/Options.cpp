/*
 * Turns the command line into an Options. Each option is first tied to a field of it or to a local
 * string, then the parse fills them in, and the values that need more than a simple check are
 * worked out afterwards. Every way out without options sets exitCode first: 0 after help or
 * version, 2 after a bad value.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Version.hpp"
#include "platform/services/LocalTime.hpp"

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Orbit Hop: the character stands on a turning planet and only jumps.", "orbit-hop"};
    cli.set_version_flag("--version", std::string("orbit-hop ") + kVersion, "Print the version and exit");
    std::string size;
    // The library writes into the field during the parse, so an option that is not given leaves
    // the default from Options in place.
    cli.add_option("--scene", o.scene,
                   "Scene index to start with (0 main menu, 1 planets, 2 endless, 3-7 stages)")
        ->check(CLI::Range(0, 1000));
    cli.add_option("--data-dir", o.dataDir, "Folder of the save (DIR/save.db)");
    cli.add_option("--content", o.contentDir, "Folder that holds scenes/ and assets/");
    cli.add_flag("--headless", o.headless, "Run without a window, at a fixed 1/60 s per frame");
    // Negative counts are refused here, so the default -1 can only mean that no count was given.
    cli.add_option("--frames", o.frames, "Quit after this many frames (headless default: 600)")
        ->check(CLI::NonNegativeNumber);
    // The handle is kept to ask later whether the option was given: a seed of 0 looks the same as
    // the default.
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--script", o.script,
                   "File of timed inputs: '<frame> key-down|key-up <Key>', "
                   "'<frame> tap <x> <y>', '<frame> press <object name>', "
                   "'<frame> drag <x1> <y1> <x2> <y2> <frames>', "
                   "'<frame> pointer-down|pointer-move|pointer-up <x> <y>', "
                   "'<frame> touch-down|touch-up <finger> <x> <y>', '<frame> focus-lost|focus-gained'")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", o.record,
                   "Write every input of the run (window, script or bot) to this file as a script that "
                   "--script replays with the same --seed and --size");
    cli.add_flag("--dump-state", o.dumpState, "Print the saved state as one JSON object at exit");
    cli.add_flag(
        "--dump-ui", o.dumpUi,
        "Print the scene and its visible controls (name, kind, text, rectangle, pressable, parent; texts' "
        "drawn size and contrast) and the world things drawn over them as JSON at exit");
    cli.add_option("--load-state", o.loadState,
                   "Replace the saved state with a JSON object before the first scene")
        ->check(CLI::ExistingFile);
    std::string autoplayStyle;
    auto* autoplay = cli.add_option("--autoplay", autoplayStyle,
                                    "A bot plays the run; '--autoplay human' plays as a person does, with a "
                                    "reaction time and timing noise (repeatable with --seed)")
                         ->expected(0, 1);
    // The value may be left out, so a bare --autoplay is accepted; the style is checked after the
    // parse.
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    cli.add_option("--audio-out", o.audioOut,
                   "Write what the game plays to a 16-bit mono WAV file (the speakers stay silent)");
    cli.add_option("--size", size, "Window size WxH (default 540x960)");
    cli.add_option("--log-file", o.logFile, "Also write the developer log to this file");
    cli.add_flag("--quiet", o.quiet, "No developer log on stderr");
    cli.add_flag(
        "--verbose", o.verbose,
        "The diagnostic lines (debug level) in the developer log too: pieces shown, jumps, saved counters");
    std::string now;
    cli.add_option("--now", now,
                   "Start the local clock at YYYY-MM-DDTHH:MM:SS (headless, it then runs with game time)")
        ->check([](const std::string& v) {
            // For a CLI11 check an empty string means the value is good, and other text is the
            // error message. A bad time therefore fails inside the parse and ends with exit code
            // 2.
            return platform::LocalTime::parseIso(v) ? std::string()
                                                    : "expected YYYY-MM-DDTHH:MM:SS, got \"" + v + "\"";
        });
    cli.add_flag("--list-notifications", o.listNotifications,
                 "Print the scheduled notifications still to come as a JSON array, then exit (no window)");
    cli.add_flag("--system-notifications", o.systemNotifications,
                 "Headless too, hand notifications to the system's timers instead of only recording them");
    // CLI11 reports help and version as exceptions derived from ParseError. They must be caught
    // ahead of it, or asking for help would end with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own return value is dropped so that each bad
        // option gives the same code, 2.
        cli.exit(e);
        exitCode = 2;
        return std::nullopt;
    }
    o.seedSet = seed->count() > 0;
    o.autoplay = autoplay->count() > 0;
    // An empty style and "perfect" both leave autoplayHuman false, so they choose the same bot.
    if (!autoplayStyle.empty() && autoplayStyle != "human" && autoplayStyle != "perfect") {
        std::fprintf(stderr, "--autoplay: expected nothing, \"perfect\" or \"human\", got \"%s\"\n",
                     autoplayStyle.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    o.autoplayHuman = autoplayStyle == "human";
    if (!now.empty()) o.now = platform::LocalTime::parseIso(now);
    if (!size.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        // Exactly two matches are wanted: "540x960px" also fills tail, gives three and is refused,
        // while "540" gives one. Five characters per number keep the values within int, and a
        // longer number spills its next digit into tail.
        if (std::sscanf(size.c_str(), "%5dx%5d%c", &w, &h, &tail) != 2 || w < 16 || h < 16) {
            std::fprintf(stderr, "--size: expected WxH such as 540x960, got \"%s\"\n", size.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        o.width = w;
        o.height = h;
        o.sizeGiven = true;
    }
    return o;
}

}  // namespace app
