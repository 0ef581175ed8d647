#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

// What CharacterControllerSkins and PLaySkin share: an object drawn as one picture wears the chosen
// skin, read from "SkinId" on every frame tick. The renderer is any picture (a world picture
// renderer or an interface image).
class OnePictureSkin : public platform::Component {
public:
    // The picture to dress: a SpriteRenderer or an Image ("#id/Image").
    platform::Ref<platform::Component> spriteRenderer;
    // Picture of each skin, by skin number.
    std::vector<platform::AssetPath> sprites;

protected:
    template <class T>
    static void skinFields(platform::Fields<T>& f) {
        f("spriteRenderer",
          static_cast<platform::Ref<platform::Component> T::*>(&OnePictureSkin::spriteRenderer));
        f("sprites", static_cast<std::vector<platform::AssetPath> T::*>(&OnePictureSkin::sprites));
    }

private:
    void onStart() override;
    void frameTick() override;
};
