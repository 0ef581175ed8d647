/*
 * Makes the on-screen cards known to the registry under the names they are looked up by.
 */
#include "platform/services/ServiceComponents.hpp"

#include "platform/services/HouseAdCard.hpp"
#include "platform/services/PurchaseCard.hpp"

namespace platform {

void registerServiceComponents(Registry& registry) {
    registry.add<HouseAdCard>("HouseAdCard");
    registry.add<PurchaseCard>("PurchaseCard");
}

}  // namespace platform
