/*
 * Keeps one mute flag in step with the audio device's pause state, the stored integer and the two
 * icons. The start loads the flag and applies it; after that each operation changes the flag
 * first, because the helpers that pause, store and refresh all read it.
 */
#include "settings/MusicSettings.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void MusicSettings::fields(platform::Fields<MusicSettings>& f) {
    f("soundOnIcon", &MusicSettings::soundOnIcon);
    f("soundOffIcon", &MusicSettings::soundOffIcon);
    f("muted", &MusicSettings::muted);
    f.op("OnButtonPressed", &MusicSettings::OnButtonPressed);
    f.op("Plus", &MusicSettings::Plus);
    f.op("Minus", &MusicSettings::Minus);
}

void MusicSettings::onStart() {
    // Only a stored 1 means muted; another number reads as unmuted. A missing key is created with
    // 0.
    if (store().hasKey(keys::muted))
        muted = store().getInt(keys::muted) == 1;
    else
        store().setInt(keys::muted, 0);
    refreshIcons();
    pauseAudio();
}

void MusicSettings::OnButtonPressed() {
    muted = !muted;
    pauseAudio();
    storeAndRefresh();
}

// Pressing this while already muted skips the device call but still stores the flag and refreshes
// the icons.
void MusicSettings::Plus() {
    if (!muted) {
        muted = true;
        pauseAudio();
    }
    storeAndRefresh();
}

void MusicSettings::Minus() {
    if (muted) {
        muted = false;
        pauseAudio();
    }
    storeAndRefresh();
}

void MusicSettings::pauseAudio() const {
    platform::audioOf(engine()).setPaused(muted);
}

void MusicSettings::storeAndRefresh() {
    store().setInt(keys::muted, muted ? 1 : 0);
    refreshIcons();
}

void MusicSettings::refreshIcons() {
    // The run scenes' copy of this component may have no panel to show.
    if (soundOffIcon) soundOffIcon->setEnabled(muted);
    if (soundOnIcon) soundOnIcon->setEnabled(!muted);
}
