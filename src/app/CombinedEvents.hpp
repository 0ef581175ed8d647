#pragma once
#include "platform/core/Engine.hpp"

namespace app {

// Two event sources as one, polled in order into the same input: the window's events first, then
// the script's and the bot's. Either may be null.
class CombinedEvents final : public platform::EventSource {
public:
    CombinedEvents(platform::EventSource* first, platform::EventSource* second)
        : first_(first), second_(second) {}
    void poll(platform::Engine& engine, platform::Input& input) override {
        if (first_) first_->poll(engine, input);
        if (second_) second_->poll(engine, input);
    }

private:
    platform::EventSource* first_;
    platform::EventSource* second_;
};

}  // namespace app
