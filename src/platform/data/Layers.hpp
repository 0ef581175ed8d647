#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A set of physics layers, by bit; scene data names the layers (["Ground", "Player"]).
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    static LayerMask all() { return {0xFFFFFFFFu}; }
};

// The project's layer names (index = layer number), from the scene list.
struct LayerTable {
    std::vector<std::string> names{"Default"};
    // The layer number of a name, or -1.
    int find(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace platform
