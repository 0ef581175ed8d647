#pragma once
#include <vector>

#include "platform/core/Engine.hpp"

// Presses the jump key on chosen frames of a piece trial: down on the frame, up on the next one.
class TrialInput final : public platform::EventSource {
public:
    platform::Key key = platform::Key::Space;
    std::vector<int> presses;  // frames counted by the trial, sorted
    int frame = 0;             // the frame being polled

    void poll(platform::Engine& engine, platform::Input& input) override;
};
