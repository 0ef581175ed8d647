#include "settings/VolumeValue.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

namespace {

// A hand-edited or damaged save may hold any number; the sources take 0..1.
float playable(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void VolumeValue::fields(platform::Fields<VolumeValue>& f) {
    f("slider", &VolumeValue::slider);
    f("FXSrc", &VolumeValue::FXSrc);
    f("FxIndex", &VolumeValue::FxIndex);
    f("GalkaFX", &VolumeValue::GalkaFX);
    f.op("SetVolume", &VolumeValue::SetVolume);
    f.op("SetFxOff", &VolumeValue::SetFxOff);
    f.op("SetFxOn", &VolumeValue::SetFxOn);
}

void VolumeValue::onStart() {
    firstS_ = store().getInt(keys::FirstS);
    if (firstS_ == 0) {
        musicVolume_ = 1.0f;
        store().setFloat(keys::Music, 1.0f);
        store().setInt(keys::FirstS, 1);
    }
    audioSrc_.reset(object().get<platform::SoundSource>());
    const float saved = store().getFloat(keys::Music);
    musicVolume_ = playable(saved);
    if (musicVolume_ != saved)
        log().error("Settings: the saved music volume " + std::to_string(saved) +
                    " is not within 0..1; playing at " + std::to_string(musicVolume_));
    if (slider) slider->setValueWithoutNotify(musicVolume_);
    FxIndex = store().getInt(keys::FxIndex);
    applyFx();
    // Only the start shows the mark; the switch's own buttons keep it in step after that.
    if (FxIndex == 1 && GalkaFX) GalkaFX->setActive(true);
    // The music starts with the scene: give it its volume before anything is heard.
    frameTick();
}

void VolumeValue::frameTick() {
    if (audioSrc_) audioSrc_->setVolume(musicVolume_);
}

void VolumeValue::SetVolume(float vol) {
    musicVolume_ = playable(vol);
    store().setFloat(keys::Music, vol);
}

void VolumeValue::SetFxOff() {
    FxIndex = 0;
    applyFx();
    store().setInt(keys::FxIndex, 0);
    // The mark follows the switch, or it would claim effects are on after switching them off.
    if (GalkaFX) GalkaFX->setActive(false);
}

void VolumeValue::SetFxOn() {
    FxIndex = 1;
    applyFx();
    store().setInt(keys::FxIndex, 1);
    if (GalkaFX) GalkaFX->setActive(true);
}

void VolumeValue::applyFx() {
    const float v = FxIndex == 1 ? 1.0f : 0.0f;
    if (FXSrc) FXSrc->setVolume(v);
    // Every other effect source (jumps, coins, hits, panels) follows the switch through the effects
    // volume of the device; the music does not.
    platform::audioOf(engine()).setEffectsVolume(v);
}
