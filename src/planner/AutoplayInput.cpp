/*
 * Each poll releases the key pressed by the previous one before asking the bot again.
 */
#include "planner/AutoplayInput.hpp"

#include "platform/input/Input.hpp"

void AutoplayInput::poll(platform::Engine& engine, platform::Input& input) {
    if (pressed) input.releaseKey(key);
    pressed = engine.scene() && bot.wantsJump(*engine.scene());
    if (!pressed) return;
    input.pressKey(key);
    ++presses;
}
