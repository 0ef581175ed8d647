/*
 * Checks the store late in the frame and, the first time it reports unsaved progress, spawns the
 * notice and logs it.
 */
#include "platform/ui/SaveNoticeSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"

namespace platform {

void SaveNoticeSystem::lateFrame(Scene& scene, float) {
    Engine& engine = scene.engine();
    if (told_ || !engine.store().notSaving()) return;
    // Set before the attempt, so a missing template is logged once instead of every frame.
    told_ = true;
    try {
        scene.spawn(engine.loader().findTemplate("saveNotice"));
        engine.log().info("saved state: the player is told that progress is not being saved");
    } catch (const DataError& e) {
        engine.log().error(
            std::string("saved state: the player cannot be told that progress is not being saved: ") +
            e.what());
    }
}

}  // namespace platform
