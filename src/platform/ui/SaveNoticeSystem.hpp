#pragma once
#include "platform/core/Engine.hpp"

namespace platform {

// Tells the player, once a session, that progress is not being saved (a full disk, a save that
// cannot be written): the template saveNotice shows it over the scene, in the player's language,
// while the store keeps retrying. Without that template the log alone says it.
class SaveNoticeSystem final : public EngineSystem {
public:
    void lateFrame(Scene& scene, float unscaledDt) override;
    // The notice has been shown (or could not be).
    bool told() const { return told_; }

private:
    bool told_ = false;
};

}  // namespace platform
