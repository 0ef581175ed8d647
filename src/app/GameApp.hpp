#pragma once
#include "app/Options.hpp"

namespace app {

// Sets up the log, the saved state, the engine and its systems, then runs frames in a window or
// headless until the window closes or --frames runs out.
class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    // The process exit code: 0, 1 when the game could not start, 2 for bad input files.
    int run();

private:
    Options options_;
};

}  // namespace app
