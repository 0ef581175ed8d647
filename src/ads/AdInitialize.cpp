/*
 * Starts the ad service with an empty callback, as no code here acts on its completion.
 */
#include "ads/AdInitialize.hpp"

#include "platform/services/AdService.hpp"
#include "platform/services/Services.hpp"

void AdInitialize::onCreate() {
    services().get<platform::AdService>().initialize([] {});
}
