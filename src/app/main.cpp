#include <memory>

#include "app/GameApp.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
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
