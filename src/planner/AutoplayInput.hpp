#pragma once
#include "planner/Autoplay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Key.hpp"

// The --autoplay bot as an input source: the jump key goes down on the frames the bot asks for and
// up on the next one. Keys pressed by anything else are left alone.
class AutoplayInput final : public platform::EventSource {
public:
    AutoplayInput() = default;
    // A bot of this style; the human-like one draws from its own generator seeded with `seed`.
    AutoplayInput(Autoplay::Style style, uint64_t seed) : bot(style, seed) {}
    void poll(platform::Engine& engine, platform::Input& input) override;

    Autoplay bot;
    platform::Key key = platform::Key::Space;
    bool pressed = false;  // the bot pressed the key this frame
    int presses = 0;       // frames it pressed on so far
};
