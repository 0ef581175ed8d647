#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The engine-wide random generator. Tests and replays set the seed, so a run repeats bit for bit.
class Random {
public:
    static void seed(uint64_t s);
    // A whole number from min (included) to maxExcluded (excluded); min when the range is empty.
    static int range(int min, int maxExcluded);
    // A fraction from min to max, both ends included.
    static float range(float min, float maxIncluded);
    // A fraction in [0, 1].
    static float value();

private:
    static std::mt19937_64& engine();
};

}  // namespace platform
