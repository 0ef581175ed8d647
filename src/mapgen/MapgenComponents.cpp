/*
 * Ties the two generator classes to the string names under which the registry knows them.
 */
#include "mapgen/MapgenComponents.hpp"

#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "platform/data/Registry.hpp"

void registerMapgenComponents(platform::Registry& registry) {
    registry.add<StageManager>("StageManager");
    registry.add<GameManager>("GameManager");
}
