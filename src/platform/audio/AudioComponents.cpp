/*
 * Makes the SoundSource component known to the given registry under the name "SoundSource".
 */
#include "platform/audio/AudioComponents.hpp"

#include "platform/audio/SoundSource.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

void registerAudioComponents(Registry& registry) {
    registry.add<SoundSource>("SoundSource");
}

}  // namespace platform
