#pragma once
#include "skins/OnePictureSkin.hpp"

// Dresses a one-picture character in the chosen skin.
class CharacterControllerSkins final : public OnePictureSkin {
public:
    // Lists the scene-set fields.
    static void fields(platform::Fields<CharacterControllerSkins>& f) { skinFields(f); }
};
