/*
 * Enters the sound and language components in the caller's registry, each class under a string
 * equal to its name.
 */
#include "settings/SettingsComponents.hpp"

#include "settings/BtnFx.hpp"
#include "settings/LocalizationManager.hpp"
#include "settings/LocalizationTextsLang.hpp"
#include "settings/LocalizedCodeText.hpp"
#include "settings/MusicSettings.hpp"
#include "settings/SameInEveryLanguage.hpp"
#include "settings/VolumeValue.hpp"

void registerSettingsComponents(platform::Registry& registry) {
    registry.add<LocalizationManager>("LocalizationManager");
    registry.add<LocalizationTextsLang>("LocalizationTextsLang");
    registry.add<LocalizedCodeText>("LocalizedCodeText");
    registry.add<MusicSettings>("MusicSettings");
    registry.add<VolumeValue>("VolumeValue");
    registry.add<BtnFx>("BtnFx");
    // It has no fields or behaviour, but is registered like the others so that it can be attached
    // by name.
    registry.add<SameInEveryLanguage>("SameInEveryLanguage");
}
