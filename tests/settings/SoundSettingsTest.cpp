// The sound settings: the mute, the music volume and the effects switch as the store, the device
// and the panel's controls see them, and the buttons' sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "menus/MenuFixture.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundSource.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/BtnFx.hpp"
#include "settings/MusicSettings.hpp"
#include "settings/VolumeValue.hpp"
#include "state/Keys.hpp"
#include "support/TestGame.hpp"

using platform::AudioDevice;
using platform::SoundSource;

namespace {

// The music object active in every scene, and the settings panel, hidden as it is until opened.
const char* kScene = R"({ "objects": [
  { "name": "Audio", "components": [
      { "type": "SoundSource", "clip": "music/run.ogg", "volume": 0.5, "loop": true, "playOnShow": true,
        "music": true },
      { "type": "MusicSettings", "soundOnIcon": "#on/Image", "soundOffIcon": "#off/Image" },
      { "type": "VolumeValue", "slider": "#slider/Slider", "FXSrc": "#fx/SoundSource", "GalkaFX": "#check" },
      { "type": "BtnFx", "myFx": "#fx/SoundSource", "OpenFx": "sfx/button.ogg", "CloseFx": "sfx/jump.ogg" } ],
    "children": [ { "id": "fx", "name": "Fx", "components": [ { "type": "SoundSource" } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "active": false, "components": [ { "type": "RectTransform" } ], "children": [
      { "id": "on", "name": "On", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "id": "off", "name": "Off", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "id": "slider", "name": "Slider", "components": [ { "type": "RectTransform" },
          { "type": "Slider", "value": 0.5 } ] },
      { "id": "check", "name": "Check", "active": false, "components": [ { "type": "RectTransform" } ] } ] } ] } ] })";

class SoundSettingsTest : public ::testing::Test {
protected:
    // The device is installed before any scene is loaded, so the sources in the scene find it when
    // they start.
    SoundSettingsTest() : audio(&AudioDevice::install(*game.engine, AudioDevice::open(game.log, true))) {}

    // Tests fill the store first and then call this, because the settings are applied during the
    // load and the first step. A failed ASSERT leaves this function but not the test that called
    // it.
    void start() {
        ASSERT_TRUE(game.loadJson(kScene)) << game.lastError();
        game.step(1);
    }
    platform::Store& store() { return *game.store; }
    template <class T>
    T& get(const char* name) {
        // Objects are found by name on each call, since start() may load the scene again and make
        // old references stale. A wrong name or type would dereference null.
        return *game.object(name).get<T>();
    }
    SoundSource& music() { return get<SoundSource>("Audio"); }
    SoundSource& fx() { return get<SoundSource>("Fx"); }
    // Both icons have to agree: with both on or both off this is false.
    bool muteShown() { return get<platform::Image>("Off").enabled && !get<platform::Image>("On").enabled; }
    bool checkShown() { return game.object("Check").activeSelf(); }

    testing_support::TestGame game;
    AudioDevice* audio;  // owned by the engine
};

}  // namespace

TEST_F(SoundSettingsTest, FreshStartStoresTheDefaultsWithEffectsOff) {
    start();
    // getInt() alone could not tell a stored 0 from a missing key, so the key is checked as well.
    EXPECT_TRUE(store().hasKey(keys::muted));
    EXPECT_EQ(store().getInt(keys::muted), 0);
    EXPECT_EQ(store().getFloat(keys::Music), 1.0f);
    EXPECT_EQ(store().getInt(keys::FirstS), 1);
    // The effects switch is not written on a first start; its absence has to read as off, as the
    // checks further down show.
    EXPECT_FALSE(store().hasKey(keys::FxIndex));

    EXPECT_FALSE(audio->paused());
    EXPECT_FALSE(muteShown());
    // The scene gives both the source and the slider 0.5, so a value of 1 can have come just from
    // the settings.
    EXPECT_EQ(music().getVolume(), 1.0f);
    EXPECT_EQ(get<platform::Slider>("Slider").value, 1.0f);
    EXPECT_EQ(get<VolumeValue>("Audio").FxIndex, 0);
    EXPECT_EQ(fx().getVolume(), 0.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_FALSE(checkShown());
}

TEST_F(SoundSettingsTest, SavedSettingsApplyFromTheFirstFrame) {
    struct Case {
        const char* what;
        bool muted;
        bool firstS;
        float music;  // NAN: no "Music" key
        int fx;
        float heard;  // the music source's volume
    };
    // A stored 0.25 is heard as it is. With the first start done but no "Music" key the volume is
    // 0. Without the first start the stored 0.1 gives way to 1.
    for (const Case& c : {Case{"muted, quiet, effects on", true, true, 0.25f, 1, 0.25f},
                          Case{"Music deleted after the first start", false, true, NAN, 1, 0.0f},
                          Case{"no first start yet: full volume", false, false, 0.1f, 0, 1.0f}}) {
        SCOPED_TRACE(c.what);
        // The three cases share one game, so the store is emptied before each and start() loads
        // the scene afresh.
        store().eraseAll();
        store().setInt(keys::muted, c.muted ? 1 : 0);
        if (c.firstS) store().setInt(keys::FirstS, 1);
        if (!std::isnan(c.music)) store().setFloat(keys::Music, c.music);
        store().setInt(keys::FxIndex, c.fx);
        start();
        EXPECT_EQ(audio->paused(), c.muted);
        EXPECT_EQ(muteShown(), c.muted);
        EXPECT_FLOAT_EQ(music().getVolume(), c.heard);
        EXPECT_FLOAT_EQ(get<platform::Slider>("Slider").value, c.heard);
        // The switch value serves directly as the volume, 0 or 1, on both the source and the
        // device.
        EXPECT_EQ(fx().getVolume(), static_cast<float>(c.fx));
        EXPECT_EQ(audio->effectsVolume(), static_cast<float>(c.fx));
        EXPECT_EQ(checkShown(), c.fx == 1);
    }
}

TEST_F(SoundSettingsTest, MuteToggleAndItsOneWayButtons) {
    start();
    auto& mute = get<MusicSettings>("Audio");
    mute.OnButtonPressed();
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(store().getInt(keys::muted), 1);
    EXPECT_TRUE(muteShown());

    // Plus mutes and Minus unmutes; pressed in the state they make, they only store and refresh.
    mute.Plus();
    EXPECT_TRUE(audio->paused());
    // 7 is a value that neither button writes. Reading 1 afterwards proves that Plus stored its
    // state although the sound was muted already; the 7 further down does the same for Minus.
    store().setInt(keys::muted, 7);
    mute.Plus();
    EXPECT_EQ(store().getInt(keys::muted), 1);
    mute.Minus();
    EXPECT_FALSE(audio->paused());
    EXPECT_FALSE(muteShown());
    store().setInt(keys::muted, 7);
    mute.Minus();
    EXPECT_EQ(store().getInt(keys::muted), 0);
    // Two toggles cancel out, so the sound has to end as Minus left it.
    mute.OnButtonPressed();
    mute.OnButtonPressed();
    EXPECT_FALSE(audio->paused());

    // The mute leaves the volumes alone.
    EXPECT_EQ(music().getVolume(), 1.0f);
}

TEST_F(SoundSettingsTest, VolumeFollowsTheSliderAndTheSwitchMovesItsMark) {
    start();
    auto& volume = get<VolumeValue>("Audio");
    // With its callback emptied the slider cannot pass a change on, so what follows is the work of
    // SetVolume() alone.
    get<platform::Slider>("Slider").onValueChanged = {};
    volume.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(store().getFloat(keys::Music), 0.4f);
    EXPECT_EQ(music().getVolume(), 1.0f);  // the source follows in the next frame tick
    game.step(1);
    EXPECT_FLOAT_EQ(music().getVolume(), 0.4f);

    // Unlike the music volume, the switch acts at once: store, source, device and mark are checked
    // without a step in between.
    volume.SetFxOn();
    EXPECT_EQ(store().getInt(keys::FxIndex), 1);
    EXPECT_EQ(fx().getVolume(), 1.0f);
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_TRUE(checkShown());
    volume.SetFxOff();
    EXPECT_EQ(store().getInt(keys::FxIndex), 0);
    EXPECT_EQ(fx().getVolume(), 0.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_FALSE(checkShown());  // the mark no longer claims effects are on
    game.step(1);
    EXPECT_FLOAT_EQ(music().getVolume(), 0.4f);  // and the music plays on
}

TEST_F(SoundSettingsTest, OddSavedVolumesPlayInRangeAndStayInTheSave) {
    // One value above the range, one below it and one that is no number, which slips through plain
    // comparisons because each of them is false.
    for (const float saved : {7.0f, -1.0f, NAN}) {
        SCOPED_TRACE(saved);
        store().eraseAll();
        store().setInt(keys::FirstS, 1);
        store().setFloat(keys::Music, saved);
        // Drops the messages of the previous round, so the warning found below belongs to this
        // value.
        game.log.clearCaptured();
        start();
        const float heard = music().getVolume();
        EXPECT_GE(heard, 0.0f);
        EXPECT_LE(heard, 1.0f);
        EXPECT_TRUE(game.log.contains("saved music volume"));
        const float kept = store().getFloat(keys::Music);
        // NaN is not equal to itself, so it needs its own test; the other two must be kept exactly
        // as saved.
        EXPECT_TRUE(std::isnan(saved) ? std::isnan(kept) : kept == saved);
    }
}

TEST_F(SoundSettingsTest, ButtonSoundsPlayOnTheEffectsSource) {
    start();
    auto& buttons = get<BtnFx>("Audio");
    EXPECT_FALSE(fx().isPlaying());
    // Effects are off after a fresh start, so the source is at volume 0. It still has to play,
    // which isPlaying() shows whatever the volume.
    buttons.OpenSound();
    EXPECT_TRUE(fx().isPlaying());
    // Half a second is enough for the button sound to run out, so the next check sees CloseSound()
    // start the source again.
    game.step(30);
    EXPECT_FALSE(fx().isPlaying());
    buttons.CloseSound();
    EXPECT_TRUE(fx().isPlaying());
}

class FirstRunCardTest : public MenuFixture {};

// Effects are off on a fresh install; the first-run card has the switch that turns them on.
TEST_F(FirstRunCardTest, SwitchesTheSoundEffectsOnAndOff) {
    start(0);
    ASSERT_TRUE(shown("InfoCard"));
    EXPECT_FALSE(game.store->hasKey(keys::FxIndex));
    EXPECT_FALSE(shown("SoundOnCheck"));
    ASSERT_TRUE(press("SoundOnSwitch"));
    EXPECT_EQ(game.store->getInt(keys::FxIndex), 1);
    EXPECT_TRUE(shown("SoundOnCheck"));
    // The mark doubles as the off button: once shown, it is what gets pressed, not the switch.
    ASSERT_TRUE(press("SoundOnCheck"));
    EXPECT_EQ(game.store->getInt(keys::FxIndex), 0);
    EXPECT_FALSE(shown("SoundOnCheck"));
    ASSERT_TRUE(press("SoundOnSwitch"));
    ASSERT_TRUE(press("InfoCloseButton"));
    EXPECT_FALSE(shown("InfoCard"));
    // Closing the card must leave the choice as it was, so effects turned on just before are still
    // on.
    EXPECT_EQ(game.store->getInt(keys::FxIndex), 1);
}
