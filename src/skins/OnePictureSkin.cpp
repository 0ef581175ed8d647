/*
 * Reads the stored skin number on each frame tick and hands the matching picture to the renderer,
 * whose kind is checked once at the start.
 */
#include "skins/OnePictureSkin.hpp"

#include "platform/anim/Tintable.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void OnePictureSkin::onStart() {
    // An unset renderer is not logged, only one that is set but is not Tintable.
    if (spriteRenderer && !dynamic_cast<platform::Tintable*>(spriteRenderer.get()))
        log().error("\"" + object().name +
                    "\": spriteRenderer is not a picture (name it \"#id/Image\" or "
                    "\"#id/SpriteRenderer\")");
}

void OnePictureSkin::frameTick() {
    const int skin = store().getInt(keys::SkinId);
    // A number with no entry fails this frame's lookup: the picture stays as it was.
    if (skin < 0 || skin >= static_cast<int>(sprites.size())) return;
    // The cast yields null for another kind of component, so nothing is drawn on it.
    if (auto* picture = dynamic_cast<platform::Tintable*>(spriteRenderer.get()))
        picture->setShownPicture(sprites[static_cast<size_t>(skin)]);
}
