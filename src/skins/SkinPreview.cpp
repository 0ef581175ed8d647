/*
 * Copies the selector's current skin to the picture on every frame tick.
 */
#include "skins/SkinPreview.hpp"

#include "platform/anim/Tintable.hpp"

void SkinPreview::fields(platform::Fields<SkinPreview>& f) {
    f("selector", &SkinPreview::selector);
    f("picture", &SkinPreview::picture);
    f("sprites", &SkinPreview::sprites);
}

void SkinPreview::frameTick() {
    if (!selector) return;
    const int skin = selector->skinId;
    // With 12 sprites, -1 or 12 leaves the picture as it was.
    if (skin < 0 || skin >= static_cast<int>(sprites.size())) return;
    if (auto* shown = dynamic_cast<platform::Tintable*>(picture.get()))
        shown->setShownPicture(sprites[static_cast<size_t>(skin)]);
}
