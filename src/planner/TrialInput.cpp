/*
 * Replays a sorted list of jump frames as key input.
 */
#include "planner/TrialInput.hpp"

#include <algorithm>

void TrialInput::poll(platform::Engine&, platform::Input& input) {
    // Released first, so a press for this frame stays down.
    input.releaseKey(key);
    if (std::binary_search(presses.begin(), presses.end(), frame)) input.pressKey(key);
}
