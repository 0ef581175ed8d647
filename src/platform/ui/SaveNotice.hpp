#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// The root of the notice that progress is not being saved (scenes/templates/saveNotice.json): it
// goes away by itself after a few seconds of real time, paused or not.
class SaveNotice final : public Component {
public:
    // Seconds of real time the notice stays.
    float seconds = 6.0f;

    // Lists the scene-set fields.
    static void fields(Fields<SaveNotice>& f);

private:
    void frameTick() override;
    float shown_ = 0.0f;
};

}  // namespace platform
