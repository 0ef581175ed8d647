/*
 * Parses the options, then runs the game or returns parseOptions' exit code.
 */
#include "app/GameApp.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::GameApp(*options).run();
}
