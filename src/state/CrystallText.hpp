#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// Shows the crystal balance and keeps "crystalls" and "AllCrystall" in step with memory.
class CrystallText final : public platform::Component {
public:
    // Crystal balance of the process; takes the stored value when a display starts.
    static int Crystall;
    // Crystals ever picked up in runs.
    static int allCrystallCollected;

    // The text control of the own object, taken on start.
    platform::Ref<platform::Text> text;

    // Lists the scene-set fields.
    static void fields(platform::Fields<CrystallText>& f);

private:
    void onStart() override;
    void frameTick() override;
    void physicsTick() override;
};
