#include "platform/services/ServiceComponents.hpp"

#include "platform/services/HouseAdCard.hpp"

namespace platform {

void registerServiceComponents(Registry& registry) {
    registry.add<HouseAdCard>("HouseAdCard");
}

}  // namespace platform
