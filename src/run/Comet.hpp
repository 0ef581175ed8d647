#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A comet that flies down-left at 45 degrees and starts over at a random point past a border.
class Comet final : public platform::Component {
public:
    // Speed factor, drawn every frame tick (2 or 3).
    int speed = 0;
    // Restart point, drawn every frame tick.
    int Xpos = 0;
    int Ypos = 0;
    // Restart x from otX1 (included) to otX2 (excluded).
    int otX1 = 0;
    int otX2 = 0;
    // Restart y from otY1 (included) to otY2 (excluded).
    int otY1 = 0;
    int otY2 = 0;
    // Moves only while its x is above this.
    int border1 = 0;
    // Starts over as soon as its x is below this.
    int border2 = 0;

    // Lists the scene-set fields.
    static void fields(platform::Fields<Comet>& f);

private:
    void frameTick() override;
};
