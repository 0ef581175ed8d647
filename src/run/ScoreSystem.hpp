#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"
#include "run/ScoreBoard.hpp"

// The run's score and the high score ("SaveScore"), fed by the character.
class ScoreSystem final : public ScoreBoard {
public:
    static platform::InstanceSlot<ScoreSystem> Instance;

    // Shows the same as `score`.
    platform::Ref<platform::Text> scorePerRound;

    static void fields(platform::Fields<ScoreSystem>& f);

private:
    void onCreate() override;
    void frameTick() override;
};
