#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The states of one frame by merge key: open addressing, emptied in O(1) between frames, since a
// node per state from the general hash map was most of the search's time. The slots live in the
// search's room, so a search after the first allocates nothing here. Each frame uses only as
// many slots as its states can fill, so a frame of a few hundred states stays in the fastest cache.
class MergeTable {
public:
    struct Slot {
        uint64_t key = 0;
        uint32_t value = 0;
        uint32_t generation = 0;
    };
    MergeTable(std::vector<Slot>& slots, uint32_t& generation, size_t entries)
        : slots_(slots), generation_(generation) {
        if (slots_.size() < roomFor(entries)) {
            slots_.assign(roomFor(entries), Slot{});
            generation_ = 0;
        }
    }
    // One frame's use of the table, held in values so that a search's writes elsewhere do not
    // make the compiler read them again.
    struct Frame {
        Slot* slots;
        uint32_t generation, mask;
        int shift;
        // The value of `key`, or where it would go: the free slot a later place() fills, as long as
        // nothing is placed in between.
        uint32_t* findOrFree(uint64_t key, uint32_t& free) const {
            // Multiplied by 2^64 over the golden ratio, the key's high bits are well mixed.
            for (auto i = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ULL) >> shift);;
                 i = (i + 1) & mask) {
                Slot& s = slots[i];
                if (s.generation != generation) {
                    free = i;
                    return nullptr;
                }
                if (s.key == key) return &s.value;
            }
        }
        void place(uint32_t free, uint64_t key, uint32_t value) const {
            slots[free] = {key, value, generation};
        }
    };
    // Empties the table for at most `entries` keys.
    Frame clear(size_t entries) {
        const size_t room = std::min(roomFor(entries), slots_.size());
        if (++generation_ == 0) {  // every slot's stamp could look current again
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
        return {slots_.data(), generation_, static_cast<uint32_t>(room - 1), 64 - std::countr_zero(room)};
    }

private:
    // Eight times the keys, in a power of two: a probe seldom goes past its first slot.
    static size_t roomFor(size_t entries) {
        size_t n = 16;
        while (n < entries * 8) n *= 2;
        return n;
    }
    std::vector<Slot>& slots_;
    uint32_t& generation_;
};
