#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Button.hpp"

// The planet selection: opens planets by finished stages or a purchase, sells the later ones for
// coins, loads the stages and wipes the saved state.
class SceneLoadManager final : public platform::Component {
public:
    // The planets' play buttons, Earth first.
    std::vector<platform::Ref<platform::Button>> levelButtons;
    // The locked picture of each planet after Earth: entry 0 is Mars, entry 3 the desert planet.
    std::vector<platform::Ref<platform::SceneObject>> lockPlanets;
    // The opened picture, parallel to lockPlanets.
    std::vector<platform::Ref<platform::SceneObject>> openPlanets;
    // The hint on how to open each planet, parallel to lockPlanets.
    std::vector<platform::Ref<platform::SceneObject>> guideText;
    // The buy buttons of the paid planets; entry `index` is hidden by the purchase of planet
    // `index`, the first entries by isBought() on later visits.
    std::vector<platform::Ref<platform::SceneObject>> openBtn;
    // The store panel, shown when the coins do not suffice.
    platform::Ref<platform::SceneObject> inApp;

    static void fields(platform::Fields<SceneLoadManager>& f);

    // Buys paid planet `num` (1 to 4: 1000, 3000, 5000 or 10000 coins); other numbers do nothing.
    void OnClick(int num);
    // The purchase: needs `num` coins or more, else shows the store panel.
    void MinusCoinsPrefs(int num, int index);
    // Loads scene `level` (the stages are 3 to 7).
    void LoadTo(int level);
    // Wipes the saved state and the balances held in memory, and relocks the play buttons.
    void Reset();
    // Hides the buy buttons of what "BoughtPlanet" holds; runs every frame.
    void isBought();
    // The coins planet `planet` (1 Mars .. 4 the desert planet) costs; 0 for any other number.
    static int price(int planet);

private:
    void onStart() override;
    void frameTick() override;
    // Planet `planet` (0 Earth, 1 Mars .. 4) is open by the stages finished or by a purchase.
    bool playable(int planet) const;
    // Play buttons, locks, hints and buy buttons, all from playable().
    void showPlanets();

    int boughtPlanet = 0;
    int levelComplete = 0;
};
