/*
 * Looks up the wording by the language stored at the moment of the call, so no choice is cached
 * here.
 */
#include "settings/CodeTexts.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

std::string CodeTexts::get(const platform::Component& asking, std::string_view english,
                           std::string_view context) {
    return asking.engine().texts().get(asking.store().getString(keys::Language), english, context);
}
