#pragma once
#include "skins/OnePictureSkin.hpp"

// Dresses a one-picture object in the chosen skin; the same as CharacterControllerSkins.
class PLaySkin final : public OnePictureSkin {
public:
    // Lists the scene-set fields.
    static void fields(platform::Fields<PLaySkin>& f) { skinFields(f); }
};
