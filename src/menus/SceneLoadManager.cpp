/*
 * Runs the planet selection from saved progress and purchases. On start, the finished stage
 * decides which play buttons work, which pictures are swapped and which stage counter is saved. A
 * purchase goes from OnClick, which knows the prices, to MinusCoinsPrefs, which changes the coin
 * balance in memory and in the store together. Buy buttons are hidden by count from the start of
 * their list.
 */
#include "menus/SceneLoadManager.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"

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

// The range excludes `to`, which may lie past the end of the list; null buttons are skipped.
void SceneLoadManager::setPlayable(size_t from, size_t to) {
    for (size_t i = from; i < to && i < levelButtons.size(); ++i)
        if (levelButtons[i]) levelButtons[i]->setInteractable(true);
}

void SceneLoadManager::open(size_t entry, bool guide) {
    // Each list is checked by its own size, so a shorter one simply has nothing to change for that
    // entry.
    if (entry < lockPlanets.size()) show(lockPlanets[entry], false);
    if (entry < openPlanets.size()) show(openPlanets[entry], true);
    if (guide && entry < guideText.size()) show(guideText[entry], false);
}

void SceneLoadManager::onStart() {
    levelComplete = store().getInt(keys::LevelComplete);
    boughtPlanet = store().getInt(keys::BoughtPlanet);
    // Counting starts at 1, so the first planet keeps the state the scene gave it; the others are
    // locked before progress opens some again.
    for (size_t i = 1; i < levelButtons.size(); ++i)
        if (levelButtons[i]) levelButtons[i]->setInteractable(false);

    const size_t L = lockPlanets.size();
    const size_t all = levelButtons.size();
    // How many planet pictures open: "entries 0 to L-3" is L-2 of them, and so on.
    const auto upTo = [L](size_t fromEnd) { return L > fromEnd ? L - fromEnd : 0; };
    size_t playable = 0, opened = 0;
    int counter = 0;
    // With four locked pictures, progress 3 enables button 1 and opens entry 0; progress 4 enables
    // buttons 1 and 2 and opens entries 0 and 1; progress 5 enables every button and opens entries
    // 0 to 2.
    switch (levelComplete) {
        case 3:
            playable = 2, opened = std::min<size_t>(1, L), counter = 1;
            break;
        case 4:
            playable = 3, opened = upTo(2), counter = 2;
            break;
        case 5:
            playable = all, opened = upTo(1), counter = 3;
            break;
        case 6:
            playable = all, opened = L, counter = 4;
            break;
        // Opens as much as 6, but leaves the hints alone and, with counter still 0, does not write
        // the saved stage counter.
        case 7:
            playable = all, opened = L;
            break;
        default:
            // Other progress values leave the buttons locked and save nothing.
            return;
    }
    setPlayable(1, playable);
    for (size_t i = 0; i < opened; ++i) open(i, levelComplete != 7);
    if (counter > 0) store().setInt(keys::StageCounter, counter);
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

void SceneLoadManager::OnClick(int num) {
    switch (num) {
        case 1:
            MinusCoinsPrefs(1000, 1);
            break;
        case 2:
            MinusCoinsPrefs(3000, 2);
            break;
        case 3:
            MinusCoinsPrefs(5000, 3);
            break;
        case 4:
            MinusCoinsPrefs(10000, 4);
            break;
        default:
            break;
    }
}

// With 1001 coins a price of 1000 leaves 1; with 1000 the panel opens and neither the balance nor
// the store changes.
void SceneLoadManager::MinusCoinsPrefs(int num, int index) {
    // Strictly more than the price: a wallet holding exactly the price is not enough.
    if (num >= MoneyText::Coin) {
        show(inApp, true);
        return;
    }
    MoneyText::Coin -= num;
    store().setInt(keys::coins, MoneyText::Coin);
    // "BoughtPlanet" hides the buy buttons up to the planet it names; buying a cheaper planet
    // after a dearer one must not bring the dearer one's buy button back.
    store().setInt(keys::BoughtPlanet, std::max(index, store().getInt(keys::BoughtPlanet)));
    // boughtPlanet still holds the value read on start, so isBought() does not learn of this
    // purchase; the button is hidden here directly.
    if (index >= 0 && static_cast<size_t>(index) < openBtn.size())
        show(openBtn[static_cast<size_t>(index)], false);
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
    for (auto& b : levelButtons)
        if (b) b->setInteractable(false);
    // The loop locked this one too, and it is the one planet that needs no progress.
    if (!levelButtons.empty() && levelButtons[0]) levelButtons[0]->setInteractable(true);
}
