#pragma once
#include "platform/audio/SoundSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

// The sounds of buttons that open and close panels.
class BtnFx final : public platform::Component {
public:
    // The source they play on (the scene's effects source).
    platform::Ref<platform::SoundSource> myFx;
    platform::AssetPath OpenFx;
    platform::AssetPath CloseFx;

    static void fields(platform::Fields<BtnFx>& f);

    // Plays OpenFx (CloseFx) once on myFx.
    void OpenSound();
    void CloseSound();
};
