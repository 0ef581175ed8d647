#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The end of a stage: any body entering completes it and stores the planet's key.
class Final final : public platform::Component {
public:
    // Planet number of this stage: 1 Earth, 2 Mars, 3 Moon, 4 Viol, 5 Desert.
    int sceneIndex = 0;

    // Lists the scene-set fields.
    static void fields(platform::Fields<Final>& f) { f("sceneIndex", &Final::sceneIndex); }

private:
    void onTriggerEnter(platform::Collider& other) override;
};
