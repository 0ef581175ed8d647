/*
 * Ties each ad component type to a name string. Scenes name types by these strings, so changing
 * one breaks the scenes that use it.
 */
#include "ads/AdsComponents.hpp"

#include "ads/AdInitialize.hpp"
#include "ads/DoubleRewAd.hpp"
#include "ads/LifeAd.hpp"
#include "ads/RewAd.hpp"
#include "ads/demoSource.hpp"

void registerAdsComponents(platform::Registry& registry) {
    registry.add<AdInitialize>("AdInitialize");
    registry.add<RewAd>("RewAd");
    registry.add<LifeAd>("LifeAd");
    registry.add<DoubleRewAd>("DoubleRewAd");
    registry.add<demoSource>("demoSource");
}
