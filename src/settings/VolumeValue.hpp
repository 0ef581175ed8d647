#pragma once
#include "platform/audio/SoundSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Slider.hpp"

// The music volume ("Music") and the sound-effects switch ("FxIndex"). Lives on the object that
// carries the music source, which is active in every scene, so both apply from the first frame.
class VolumeValue final : public platform::Component {
public:
    // The music volume slider of the settings panel; a scene without the panel leaves it empty.
    platform::Ref<platform::Slider> slider;
    // The source the menu buttons' sounds play on; its volume is 0 or 1 with the switch.
    platform::Ref<platform::SoundSource> FXSrc;
    // 1: sound effects on, 0: off. Replaced by the saved value on start.
    int FxIndex = 1;
    // The check mark of the effects switch.
    platform::Ref<platform::SceneObject> GalkaFX;

    static void fields(platform::Fields<VolumeValue>& f);

    // The slider's new value, 0..1; the music follows in the next frame tick.
    void SetVolume(float vol);
    void SetFxOff();
    void SetFxOn();

    // The music volume in use, 0..1.
    float musicVolume() const { return musicVolume_; }

private:
    void onStart() override;
    void frameTick() override;
    void applyFx();

    platform::Ref<platform::SoundSource> audioSrc_;
    float musicVolume_ = 1.0f;
    int firstS_ = 0;
};
