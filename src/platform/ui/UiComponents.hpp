#pragma once

namespace platform {

class Registry;

// Registers the user-interface component types: Canvas, RectTransform, Text, Image, Button,
// Slider, ScrollBar, ScrollView.
void registerUiComponents(Registry& registry);

}  // namespace platform
