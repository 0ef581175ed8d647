#pragma once
#include <vector>

#include "menus/SwipeMenu.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Shows, under the planet carousel, the text of the panel that is centred.
class StageMenuTexts final : public platform::Component {
public:
    // The planet carousel, whose scroll_pos is read every frame.
    platform::Ref<SwipeMenu> SkinID;
    // One text per carousel panel (six).
    std::vector<platform::Ref<platform::SceneObject>> Texts;

    static void fields(platform::Fields<StageMenuTexts>& f);

    // The entry of Texts that a carousel value shows, or -1 where the value changes nothing.
    static int entryFor(float p);

private:
    void frameTick() override;
};
