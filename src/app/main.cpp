#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "app/StopSignals.hpp"

int main(int argc, char** argv) {
    // Before anything else: a stop in the first milliseconds still ends the game as a closed window.
    const app::StopSignals stopSignals;
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::GameApp(*options).run();
}
