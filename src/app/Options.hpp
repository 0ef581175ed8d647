#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line of orbit-hop.
struct Options {
    int scene = 0;
    std::string dataDir;     // the save is dataDir/save.db; empty: the per-user data folder
    std::string contentDir;  // holds scenes/ and assets/; empty: found from the executable
    bool headless = false;
    long long frames = -1;  // frames to run before quitting; -1: until the window closes
    uint64_t seed = 0;
    bool seedSet = false;
    std::string script;  // timed inputs
    std::string record;  // every input of the run written here as a script
    bool dumpState = false;
    bool dumpUi = false;  // print the visible controls as JSON at exit
    std::string loadState;
    bool autoplay = false;
    bool autoplayHuman = false;  // --autoplay human: the bot plays with a reaction time and timing noise
    std::string screenshot;
    std::string audioOut;  // WAV file of what the game plays (the silent device records it)
    int width = 540, height = 960;
    bool sizeGiven = false;  // --size: the window is that size even where it does not fit the screen
    std::string logFile;
    bool quiet = false;
    bool verbose = false;         // the diagnostic lines (debug level) in the developer log too
    std::optional<uint64_t> now;  // --now: the local clock starts here (LocalTime ticks)
    bool listNotifications = false;
    bool systemNotifications = false;  // headless too: real timers instead of only the record
};

// Parses argv. Returns the options, or sets `exitCode` (0 for --help, 2 for a bad option, with
// the message already printed) and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app
