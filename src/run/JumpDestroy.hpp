#pragma once
#include "platform/audio/SoundSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The jump effect: a random pitch for its sound, gone one second after it is shown.
class JumpDestroy final : public platform::Component {
public:
    platform::Ref<platform::SoundSource> audios;

    static void fields(platform::Fields<JumpDestroy>& f);
    void Hide();

private:
    void onShow() override;
};
