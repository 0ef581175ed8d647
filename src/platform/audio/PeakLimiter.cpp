#include "platform/audio/PeakLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(float ceiling, int lookahead, float releaseSamples)
    : ceiling_(ceiling),
      lookahead_(std::max(1, lookahead)),
      release_(1.0f - std::exp(-1.0f / std::max(1.0f, releaseSamples))) {
    reset();
}

void PeakLimiter::reset() {
    const auto n = static_cast<std::size_t>(lookahead_);
    delay_.assign(n, 0.0f);
    need_.assign(n, 1.0f);
    held_.assign(n, 1.0f);
    at_ = 0;
    filled_ = 0;
    recovering_ = 1.0f;
    heldSum_ = static_cast<double>(n);
}

// One sample in, the sample `lookahead_ - 1` places back out. The gain applied to it is the mean
// of the last `lookahead_` limited gains, each of which is at most the gain that every input of
// its own window needs; every window in that mean holds the outgoing sample, so the mean is at
// most what that sample needs.
float PeakLimiter::step(float x) {
    const float magnitude = std::fabs(x);
    const float need = magnitude > ceiling_ ? ceiling_ / magnitude : 1.0f;
    delay_[at_] = x;
    need_[at_] = need;
    float windowNeed = 1.0f;
    for (const float g : need_) windowNeed = std::min(windowNeed, g);
    recovering_ = std::min(windowNeed, recovering_ + (1.0f - recovering_) * release_);
    heldSum_ += static_cast<double>(recovering_) - static_cast<double>(held_[at_]);
    held_[at_] = recovering_;
    const std::size_t n = delay_.size();
    const std::size_t outgoing = (at_ + 1) % n;  // the oldest input, lookahead_ - 1 back
    at_ = outgoing;
    const float gain = static_cast<float>(heldSum_ / static_cast<double>(n));
    // The running sum may drift by a rounding step: never above what the sample itself needs.
    const float limit = need_[outgoing];
    return delay_[outgoing] * std::min(gain, limit);
}

namespace {
std::int16_t toShort(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

void PeakLimiter::process(const float* in, std::size_t count, std::vector<std::int16_t>& out) {
    for (std::size_t i = 0; i < count; ++i) take(step(in[i]), out);
}

void PeakLimiter::take(float y, std::vector<std::int16_t>& out) {
    // The first lookahead_ - 1 outputs are the silence the ring started with.
    if (filled_ + 1 < static_cast<std::size_t>(lookahead_)) {
        ++filled_;
        return;
    }
    out.push_back(toShort(y));
}

void PeakLimiter::flush(std::vector<std::int16_t>& out) {
    // Silence pushed through brings the held samples out under the gains they were given.
    for (int i = 1; i < lookahead_; ++i) take(step(0.0f), out);
    reset();
}

}  // namespace platform
