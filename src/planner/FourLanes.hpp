#pragma once
#include <cstdint>
#include <cstring>

// Four floats or ints at once, as the target's vector unit does them. A search state is one row of
// four such words (height, speed, risk, bits).
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// True when any of the four is not zero.
inline bool anyOf(Ints4 m) {
    uint64_t halves[2];
    std::memcpy(halves, &m, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// A state copied whole, as one row of four words.
template <typename T>
void moveRow(T* to, const T* from) {
    Floats4 row;
    std::memcpy(&row, from, sizeof row);
    std::memcpy(to, &row, sizeof row);
}
