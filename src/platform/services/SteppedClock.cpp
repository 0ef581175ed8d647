/*
 * Computes time as the start moment plus elapsed seconds, which engine frames add through
 * advance().
 */
#include "platform/services/SteppedClock.hpp"

#include <cmath>

#include "platform/services/LocalTime.hpp"

namespace platform {

SteppedClock::~SteppedClock() {
    // The engine must still exist here if the clock was attached.
    if (engine_) engine_->removeSystem(this);
}

void SteppedClock::attach(Engine& engine) {
    engine_ = &engine;
    engine.addSystem(this);
}

void SteppedClock::advance(double seconds) {
    if (seconds > 0.0) elapsed_ += seconds;
}

uint64_t SteppedClock::now() const {
    // Half a second elapsed adds 5,000,000 ticks.
    return start_ +
           static_cast<uint64_t>(std::llround(elapsed_ * static_cast<double>(LocalTime::ticksPerSecond)));
}

}  // namespace platform
