/*
 * Ends a stage on trigger entry: it activates the run display if there is one, then records the
 * planet that sceneIndex names.
 */
#include "run/Final.hpp"

#include <array>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/UIManager.hpp"

void Final::onTriggerEnter(platform::Collider&) {
    if (auto* display = UIManager::Instance.get()) display->setActive();

    // Each planet key holds its own planet number, which the achievements compare against.
    static constexpr std::array<const char*, 5> kPlanetKeys{keys::EarthComplete, keys::MarsComplete,
                                                            keys::MoonComplete, keys::ViolComplete,
                                                            keys::DesertComplete};
    // Planet numbers start at 1 and array slots at 0, so Moon, 3, uses slot 2; 0 or 6 stores
    // nothing.
    if (sceneIndex >= 1 && sceneIndex <= static_cast<int>(kPlanetKeys.size()))
        store().setInt(kPlanetKeys[static_cast<size_t>(sceneIndex - 1)], sceneIndex);
}
