#pragma once
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"

namespace app {

// Event sources as one, polled in order into the same input: the window's events first, then the
// bot's and the script's. Null entries are skipped; the sources must outlive this.
class CombinedEvents final : public platform::EventSource {
public:
    explicit CombinedEvents(std::vector<platform::EventSource*> sources) : sources_(std::move(sources)) {}
    void poll(platform::Engine& engine, platform::Input& input) override {
        for (platform::EventSource* s : sources_)
            if (s) s->poll(engine, input);
    }

private:
    std::vector<platform::EventSource*> sources_;
};

}  // namespace app
