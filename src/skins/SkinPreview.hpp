#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"
#include "skins/SkinShopSelector.hpp"

// The shop's large picture shows the skin the selector has in view (the worn one, or one the
// player tapped to look at, owned or not) rather than only the worn one. Placed after the
// component that dresses the picture in the worn skin, so its word is the last.
class SkinPreview final : public platform::Component {
public:
    // Whose skin number is shown.
    platform::Ref<SkinShopSelector> selector;
    // The picture to dress: an Image or a SpriteRenderer ("#id/Image").
    platform::Ref<platform::Component> picture;
    // Picture of each skin, by skin number.
    std::vector<platform::AssetPath> sprites;

    static void fields(platform::Fields<SkinPreview>& f);

private:
    void frameTick() override;
};
