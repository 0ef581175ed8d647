#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "skins/SkinShopSelector.hpp"

// The skin shop's name and description panel: shows the pair of the skin the selector has chosen
// and hides the other eleven; a number outside 0 to 11 shows the first skin's pair.
class Description final : public platform::Component {
public:
    // The shop's selector; given "SkinId" when the shop opens, followed every frame after.
    platform::Ref<SkinShopSelector> Skin;
    // Description of each skin, by skin number.
    std::vector<platform::Ref<platform::SceneObject>> Descs;
    // Name of each skin, by skin number.
    std::vector<platform::Ref<platform::SceneObject>> Names;

    // Lists the scene-set fields.
    static void fields(platform::Fields<Description>& f);

private:
    void onStart() override;
    void frameTick() override;
};
