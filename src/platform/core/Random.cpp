#include "platform/core/Random.hpp"

namespace platform {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator(0x0B17'4A0Bu);
    return generator;
}

void Random::seed(uint64_t s) {
    engine().seed(s);
}

int Random::range(int min, int maxExcluded) {
    if (maxExcluded <= min) return min;
    // Our own reduction instead of std::uniform_int_distribution keeps draws identical across
    // standard libraries; the tiny modulo bias over 64 bits does not matter here.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExcluded) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine()() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    const uint64_t bits = engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::range(float min, float maxIncluded) {
    const float v = min + (maxIncluded - min) * value();
    return v > maxIncluded ? maxIncluded : v;
}

}  // namespace platform
