#pragma once
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/render/DrawnItems.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

// What the player sees, as one JSON object: the scene's index and name, the time scale, and every
// user-interface control active in the hierarchy (also those off the canvas), in drawing order:
//   {"scene": 1, "name": "StageSelect", "timeScale": 1.0, "controls": [{"name": "PlayEarth",
//    "kind": "Button", "text": null, "rect": [x, y, w, h], "interactable": true, "pressable": true}]}
// `rect` is the drawn rectangle in the 1080 x 1920 canvas points that script taps and drags use;
// `interactable` is the control's own flag; `pressable` is UiSystem::takesTap. `parent` names the
// nearest listed control above it (null at the top).
//
// Given a rendering with its texts left out (`drawn`, with the frame it left in `behind`), texts
// also carry `fontPx`, the line height drawn in window pixels, and `contrast`, the contrast ratio
// of their colour to the mean of the pixels under their rectangle; and the character, the finish
// flag and the death burst, while drawn, come first as entries of kind "World" with the bounds of
// their pictures.
std::string dumpUi(const platform::Scene& scene, const platform::UiSystem& ui,
                   const platform::DrawnItems* drawn = nullptr,
                   const platform::FramePixels* behind = nullptr);

}  // namespace app
