#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Starts the rewarded-ad service when its scene is built; nothing waits for it.
class AdInitialize final : public platform::Component {
public:
    static void fields(platform::Fields<AdInitialize>&) {}

private:
    void onCreate() override;
};
