#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Image.hpp"

// The mute button: pauses every sound at once and keeps the choice in "muted".
class MusicSettings final : public platform::Component {
public:
    // The two icons of the mute button; exactly one of them is enabled.
    platform::Ref<platform::Image> soundOnIcon;
    platform::Ref<platform::Image> soundOffIcon;
    bool muted = false;

    static void fields(platform::Fields<MusicSettings>& f);

    // Toggles the mute.
    void OnButtonPressed();
    // Mutes (whatever the name suggests).
    void Plus();
    // Unmutes.
    void Minus();

private:
    void onStart() override;
    void pauseAudio() const;
    void storeAndRefresh();
    void refreshIcons();
};
