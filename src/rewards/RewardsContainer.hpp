#pragma once
#include <vector>

#include "platform/audio/SoundSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

// The reward pop-ups of the achievements screen and their sound.
class RewardsContainer final : public platform::Component {
public:
    // The pop-ups, by index.
    std::vector<platform::Ref<platform::SceneObject>> rewards;
    // Plays the reward sound.
    platform::Ref<platform::SoundSource> myFx;
    // The reward sound clip.
    platform::AssetPath RewFx;

    static void fields(platform::Fields<RewardsContainer>& f);

    // Shows pop-up `index` and plays the reward sound once.
    void TakeReward(int index);
    // Plays the reward sound once.
    void SoundRew();
    // Hides pop-up `index`.
    void CloseRew(int index);

private:
    platform::SceneObject* popup(int index) const;
};
