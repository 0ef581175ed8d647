#pragma once
#include <cstdint>

#include "platform/core/Engine.hpp"
#include "platform/services/Clock.hpp"

namespace platform {

// A clock that starts at a given moment and advances only with the engine's frames (by their real
// frame time), so a headless run reads the same times on every repeat.
class SteppedClock final : public Clock, public EngineSystem {
public:
    explicit SteppedClock(uint64_t start) : start_(start) {}
    ~SteppedClock() override;
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    // From now on the clock moves with `engine`'s frames (until it is destroyed).
    void attach(Engine& engine);
    uint64_t now() const override;
    // Moves the clock on by `seconds`.
    void advance(double seconds);

    void lateFrame(Scene&, float unscaledDt) override { advance(unscaledDt); }

private:
    Engine* engine_ = nullptr;
    uint64_t start_;
    double elapsed_ = 0.0;  // seconds; summed and rounded once, so 1/60 s frames add up exactly
};

}  // namespace platform
