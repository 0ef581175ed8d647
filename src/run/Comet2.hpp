#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The fast comet of the menu backdrop: Comet's flight with fixed ranges and borders.
class Comet2 final : public platform::Component {
public:
    // Speed factor, drawn every frame tick (100 to 299).
    int speed = 0;
    // Restart point, drawn every frame tick (x 700 to 1499, y 500 to 2499).
    int Xpos = 0;
    int Ypos = 0;

    // No scene-set fields.
    static void fields(platform::Fields<Comet2>&) {}

private:
    void frameTick() override;
};
