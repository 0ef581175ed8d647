#include "settings/SettingsComponents.hpp"

#include "settings/LocalizationManager.hpp"
#include "settings/LocalizationTextsLang.hpp"

void registerSettingsComponents(platform::Registry& registry) {
    registry.add<LocalizationManager>("LocalizationManager");
    registry.add<LocalizationTextsLang>("LocalizationTextsLang");
}
