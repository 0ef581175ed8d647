/*
 * Stores the chosen language as a string that LocalizationTextsLang compares exactly, so a changed
 * spelling must be changed there too.
 */
#include "settings/LocalizationManager.hpp"

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void LocalizationManager::fields(platform::Fields<LocalizationManager>& f) {
    f.op("Eng", &LocalizationManager::Eng);
    f.op("Ru", &LocalizationManager::Ru);
}

void LocalizationManager::Eng() {
    store().setString(keys::Language, "Eng");
}

void LocalizationManager::Ru() {
    store().setString(keys::Language, "Ru");
}
