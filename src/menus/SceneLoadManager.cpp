#include "menus/SceneLoadManager.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/PlanetProgress.hpp"

void SceneLoadManager::fields(platform::Fields<SceneLoadManager>& f) {
    f("levelButtons", &SceneLoadManager::levelButtons);
    f("lockPlanets", &SceneLoadManager::lockPlanets);
    f("openPlanets", &SceneLoadManager::openPlanets);
    f("guideText", &SceneLoadManager::guideText);
    f("openBtn", &SceneLoadManager::openBtn);
    f("inApp", &SceneLoadManager::inApp);
    f.op("OnClick", &SceneLoadManager::OnClick);
    f.op("LoadTo", &SceneLoadManager::LoadTo);
    f.op("Reset", &SceneLoadManager::Reset);
    f.op("isBought", &SceneLoadManager::isBought);
}

namespace {
void show(const platform::Ref<platform::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

bool SceneLoadManager::playable(int planet) const {
    if (planet <= 0) return true;
    return planet <= PlanetProgress::planetsCompleted(levelComplete) ||
           (boughtPlanet >= 1 && boughtPlanet <= 4 && planet <= boughtPlanet);
}

void SceneLoadManager::showPlanets() {
    // One rule for the carousel and the shelf: a planet that can be played shows no lock, no hint
    // and no price; one that cannot shows all three.
    for (size_t i = 1; i < levelButtons.size(); ++i)
        if (levelButtons[i]) levelButtons[i]->setInteractable(playable(static_cast<int>(i)));
    for (size_t entry = 0; entry < lockPlanets.size(); ++entry) {
        const bool open = playable(static_cast<int>(entry) + 1);
        show(lockPlanets[entry], !open);
        if (entry < openPlanets.size()) show(openPlanets[entry], open);
        if (entry < guideText.size()) show(guideText[entry], !open);
    }
    isBought();
    for (int planet = 1; planet <= 4; ++planet)
        if (playable(planet) && static_cast<size_t>(planet) < openBtn.size())
            show(openBtn[static_cast<size_t>(planet)], false);
}

void SceneLoadManager::onStart() {
    levelComplete = store().getInt(keys::LevelComplete);
    boughtPlanet = store().getInt(keys::BoughtPlanet);
    showPlanets();
    // The endless pool never shrinks, whichever stage was finished last.
    if (const int counter = PlanetProgress::planetsCompleted(levelComplete); counter > 0)
        store().setInt(keys::StageCounter, std::max(counter, store().getInt(keys::StageCounter)));
}

void SceneLoadManager::frameTick() {
    isBought();
}

void SceneLoadManager::isBought() {
    const size_t N = openBtn.size();
    size_t hidden = 0;
    // The count is taken from the end of the list: with five buy buttons, value 2 hides entries 0
    // to 2 and value 3 hides entries 0 to 3.
    switch (boughtPlanet) {
        case 1:
            hidden = std::min<size_t>(1, N);
            break;
        case 2:
            // N is unsigned, so without the test a shorter list would wrap round to a huge count.
            hidden = N > 2 ? N - 2 : 0;
            break;
        case 3:
            hidden = N > 1 ? N - 1 : 0;
            break;
        case 4:
            hidden = N;
            break;
        default:
            return;
    }
    for (size_t i = 0; i < hidden; ++i) show(openBtn[i], false);
}

int SceneLoadManager::price(int planet) {
    switch (planet) {
        case 1:
            return 1000;
        case 2:
            return 3000;
        case 3:
            return 5000;
        case 4:
            return 10000;
        default:
            return 0;
    }
}

void SceneLoadManager::OnClick(int num) {
    if (const int coins = price(num)) MinusCoinsPrefs(coins, num);
}

void SceneLoadManager::MinusCoinsPrefs(int num, int index) {
    if (MoneyText::Coin < num) {
        show(inApp, true);
        return;
    }
    MoneyText::Coin -= num;
    store().setInt(keys::coins, MoneyText::Coin);
    // "BoughtPlanet" opens the planets up to the one it names; buying a cheaper planet after a
    // dearer one must not close the dearer one again.
    boughtPlanet = std::max(index, store().getInt(keys::BoughtPlanet));
    store().setInt(keys::BoughtPlanet, boughtPlanet);
    if (index >= 0 && static_cast<size_t>(index) < openBtn.size())
        show(openBtn[static_cast<size_t>(index)], false);
    // What a later visit shows, shown now.
    showPlanets();
}

void SceneLoadManager::LoadTo(int level) {
    engine().loadScene(level);
}

void SceneLoadManager::Reset() {
    store().eraseAll();
    // The balance displays write memory back to the store every physics tick: wipe memory too,
    // or the erased coins and crystals would come straight back.
    MoneyText::Coin = 0;
    MoneyText::allMoneyCollected = 0;
    CrystallText::Crystall = 0;
    CrystallText::allCrystallCollected = 0;
    levelComplete = 0;
    boughtPlanet = 0;
    for (auto& b : levelButtons)
        if (b) b->setInteractable(false);
    if (!levelButtons.empty() && levelButtons[0]) levelButtons[0]->setInteractable(true);
    showPlanets();
}
