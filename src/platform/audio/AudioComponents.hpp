#pragma once

namespace platform {

class Registry;

// Registers the sound component types: SoundSource.
void registerAudioComponents(Registry& registry);

}  // namespace platform
