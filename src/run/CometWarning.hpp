#pragma once
#include <glm/vec2.hpp>

#include "platform/audio/SoundSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/render/Camera.hpp"

class PlayerMovement;

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

// A marker at the edge of the screen where a comet out of view will come in. A comet flies down and
// to the left at 45 degrees, so where it enters is known from where it starts over; the marker is
// shown from then until the comet itself is in view, whatever the window's size and aspect, and only
// while the run goes on.
// Sits on a control that spans the canvas; runs after the comets' frame ticks (later in the scene).
class CometWarning final : public platform::Component {
public:
    // The comet it watches.
    platform::Ref<platform::SceneObject> comet;
    // The world camera whose view the comet enters.
    platform::Ref<platform::Camera> view;
    // The marker control (a child of this one, anchored to its top-left corner), shown while warning.
    platform::Ref<platform::SceneObject> marker;
    // The warning sound, played when a warning begins if "FxIndex" is 1; may be empty.
    platform::Ref<platform::SoundSource> sound;
    // Canvas units kept between the marker's centre and the screen edge.
    float margin = 90.0f;
    // Canvas units at the top of the screen that the marker keeps clear of (the score, the
    // balances and the pause button): a comet coming in there is marked further along its way,
    // where it will cross below them.
    float clearTop = 0.0f;

    // Lists the scene-set fields.
    static void fields(platform::Fields<CometWarning>& f);

    // Where a comet at `at`, flying along `direction`, first touches the view rectangle centred on
    // `centre` with half extents `half` (world units); false when it is in it already or misses it.
    static bool entryPoint(glm::vec2 at, glm::vec2 direction, glm::vec2 centre, glm::vec2 half,
                           glm::vec2& entry);

private:
    void frameTick() override;
    // Hidden with the run display (a death, a finished stage): the marker goes too.
    void onHide() override;
    // The character of the scene is alive and game time runs.
    bool runGoesOn();

    bool warning_ = false;
    // Found once (marker's and own placement, the canvas above): each frame's search cost more
    // than the rest of the warning.
    platform::Ref<platform::RectTransform> markerRect_;
    platform::Ref<const platform::Canvas> canvas_;
    platform::Ref<const PlayerMovement> player_;
};
