#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The language buttons: each stores the chosen language; every translated text follows it.
class LocalizationManager final : public platform::Component {
public:
    static void fields(platform::Fields<LocalizationManager>& f);
    void Eng();
    void Ru();
};
