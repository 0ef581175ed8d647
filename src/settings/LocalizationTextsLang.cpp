/*
 * Reads the stored language on every frame tick, so a choice made through LocalizationManager
 * shows without reloading the scene.
 */
#include "settings/LocalizationTextsLang.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "state/Keys.hpp"

void LocalizationTextsLang::fields(platform::Fields<LocalizationTextsLang>& f) {
    f("textEng", &LocalizationTextsLang::textEng);
    f("textRu", &LocalizationTextsLang::textRu);
}

void LocalizationTextsLang::onStart() {
    text = object().get<platform::Text>();
}

void LocalizationTextsLang::frameTick() {
    language = store().getString(keys::Language);
    if (!text) return;
    // An empty language counts as English; a value other than these two leaves the text as it was.
    if (language.empty() || language == "Eng")
        text->text = textEng;
    else if (language == "Ru")
        text->text = textRu;
}
