#include "platform/services/SteppedClock.hpp"

#include <cmath>

#include "platform/services/LocalTime.hpp"

namespace platform {

SteppedClock::~SteppedClock() {
    if (engine_) engine_->removeSystem(this);
}

void SteppedClock::attach(Engine& engine) {
    engine_ = &engine;
    engine.addSystem(this);
}

void SteppedClock::advance(double seconds) {
    if (!(seconds > 0.0)) return;
    const double ticks = seconds * static_cast<double>(LocalTime::ticksPerSecond) + carry_;
    const double whole = std::floor(ticks);
    carry_ = ticks - whole;
    ticks_ += static_cast<uint64_t>(whole);
}

}  // namespace platform
