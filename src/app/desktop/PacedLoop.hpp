#pragma once
#include "platform/core/LoopDriver.hpp"

namespace app {

// The desktop's loop: frames one after another, each followed by a sleep to its sixtieth of a second.
class PacedLoop final : public platform::LoopDriver {
public:
    void run(std::function<bool()> frame, std::function<void()> ended) override;
};

}  // namespace app
