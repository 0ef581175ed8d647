#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The last stage of the mix: a look-ahead peak limiter that keeps every output sample at or under
// a ceiling, so that coinciding sounds are turned down for the moment they coincide instead of
// clipping. The gain falls over the look-ahead before a peak (so the peak itself is never cut
// short) and comes back smoothly after it. Output lags the input by lookahead() samples; flush()
// lets the held samples out. Mono, one instance per stream.
class PeakLimiter {
public:
    // `ceiling` is linear full scale (1 is 0 dBFS); `lookahead` in samples (at least 1); the gain
    // recovers towards 1 with the time constant `releaseSamples`.
    PeakLimiter(float ceiling, int lookahead, float releaseSamples);

    // Limits `count` samples of `in` (full scale 1, any size) and appends as many 16-bit samples
    // to `out` as leave the look-ahead, rounded to the nearest step.
    void process(const float* in, std::size_t count, std::vector<std::int16_t>& out);
    // Appends the samples still held in the look-ahead, and starts afresh.
    void flush(std::vector<std::int16_t>& out);

    int lookahead() const { return lookahead_; }
    // The ceiling a limiter of the mix keeps to: -1 dBFS, a margin against the peaks between
    // samples that a converter makes.
    static constexpr float kMixCeiling = 0.891f;

private:
    float step(float x);
    // Appends one output unless it is still the silence the look-ahead started with.
    void take(float y, std::vector<std::int16_t>& out);
    void reset();

    float ceiling_;
    int lookahead_;
    float release_;  // per-sample share of the way back to 1
    // Rings of the last `lookahead_` inputs, the gains each needs, and the smoothed gains.
    std::vector<float> delay_, need_, held_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;  // inputs taken since the start, up to lookahead_
    float recovering_ = 1.0f;
    double heldSum_ = 0.0;
};

}  // namespace platform
