/*
 * Rewrites a text control's whole string each frame tick, looking it up in the list of one
 * language and taking the entry at the same index in the other.
 */
#include "settings/LocalizedCodeText.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "state/Keys.hpp"

void LocalizedCodeText::fields(platform::Fields<LocalizedCodeText>& f) {
    f("eng", &LocalizedCodeText::eng);
    f("ru", &LocalizedCodeText::ru);
}

void LocalizedCodeText::onStart() {
    text = object().get<platform::Text>();
}

void LocalizedCodeText::frameTick() {
    if (!text) return;
    const std::string language = store().getString(keys::Language);
    const bool russian = language == "Ru";
    if (!russian && !language.empty() && language != "Eng") return;  // unknown: left as it is
    // An empty language counts as English. With "Ru" stored, a text equal to eng[2] becomes ru[2];
    // a text in neither list stays.
    const std::vector<std::string>& from = russian ? eng : ru;
    const std::vector<std::string>& to = russian ? ru : eng;
    const auto at = std::find(from.begin(), from.end(), text->text);
    const auto i = static_cast<size_t>(at - from.begin());
    // The lists may differ in length: a match with no partner is left alone.
    if (at != from.end() && i < to.size()) text->text = to[i];
}
