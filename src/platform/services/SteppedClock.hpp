#pragma once
#include <cstdint>

#include "platform/core/Engine.hpp"
#include "platform/services/Clock.hpp"

namespace platform {

// A clock that starts at a given moment and advances only with the engine's frames (by their real
// frame time), so a headless run reads the same times on every repeat.
class SteppedClock final : public Clock, public EngineSystem {
public:
    explicit SteppedClock(uint64_t start) : ticks_(start) {}
    ~SteppedClock() override;
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    // From now on the clock moves with `engine`'s frames (until it is destroyed).
    void attach(Engine& engine);
    uint64_t now() const override { return ticks_; }
    // Moves the clock on by `seconds`.
    void advance(double seconds);

    void lateFrame(Scene&, float unscaledDt) override { advance(unscaledDt); }

private:
    Engine* engine_ = nullptr;
    uint64_t ticks_;
    double carry_ = 0.0;  // ticks below one, kept so that 1/60 s frames add up exactly
};

}  // namespace platform
