#include <memory>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "app/StopSignals.hpp"

int main(int argc, char** argv) {
    // Before anything else: a stop in the first milliseconds still ends the game as a closed window.
    const app::StopSignals stopSignals;
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    auto game = std::make_unique<app::GameApp>(*options);
    exitCode = game->run();
    // In the browser the page's animation frames go on running the game after main() returns: it
    // lives as long as the page.
    if (game->running()) static_cast<void>(game.release());
    return exitCode;
}
