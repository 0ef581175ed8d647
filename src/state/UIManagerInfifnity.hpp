#pragma once
#include "platform/data/Registry.hpp"
#include "state/RoundDisplay.hpp"

// The endless-mode run display. Only element 1 of each text pair is refreshed; element 0 keeps
// what the scene put there.
class UIManagerInfifnity final : public RoundDisplay {
public:
    // The live endless-mode display (the last one created).
    static platform::InstanceSlot<UIManagerInfifnity> Instance;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<UIManagerInfifnity>& f);

private:
    void onCreate() override;
    void frameTick() override;
};
