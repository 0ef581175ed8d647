#pragma once
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

// What the player sees, as one JSON object: the scene's index and name, the time scale, and every
// user-interface control active in the hierarchy (also those off the canvas), in drawing order:
//   {"scene": 1, "name": "StageSelect", "timeScale": 1.0, "controls": [{"name": "PlayEarth",
//    "kind": "Button", "text": null, "rect": [x, y, w, h], "interactable": true, "pressable": true}]}
// `rect` is the drawn rectangle in the 1080 x 1920 canvas points that script taps and drags use;
// `interactable` is the control's own flag; `pressable` is UiSystem::takesTap.
std::string dumpUi(const platform::Scene& scene, const platform::UiSystem& ui);

}  // namespace app
