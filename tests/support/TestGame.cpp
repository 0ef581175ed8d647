/*
 * Builds a headless game for a test and drives it by hand: the constructor wires a log, a
 * component registry and an in-memory store into an engine, a load call starts a scene, and step()
 * then advances it frame by frame. The game's counters are static and outlive a TestGame, so a
 * separate function resets them.
 */
#include "support/TestGame.hpp"

#include <stdexcept>

#include "GameRegistry.hpp"
#include "ads/DoubleRewAd.hpp"
#include "ads/LifeAd.hpp"
#include "ads/demoSource.hpp"
#include "platform/core/Random.hpp"
#include "rewards/Reward.hpp"
#include "run/InvokeStart.hpp"
#include "run/PlayerMovement.hpp"
#include "run/Revive.hpp"
#include "skins/BuyScript.hpp"
#include "skins/SkinShopPurchase.hpp"
#include "state/CrystallText.hpp"
#include "state/MoneyText.hpp"

namespace testing_support {

TestGame::TestGame(std::filesystem::path contentDir) {
    log.setEcho(false);
    log.setCapture(true);
    registerAllComponents(registry);
    store = std::make_unique<platform::Store>(std::filesystem::path{}, log);
    // A fixed seed makes the random sequence start the same in each TestGame.
    platform::Random::seed(1);
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{std::move(contentDir)}, registry,
                                                *store, log);
}

TestGame::~TestGame() {
    // Destroys the engine first, while the store, registry and log passed to it still exist.
    engine.reset();
}

bool TestGame::loadJson(const std::string& sceneJson) {
    return engine->startSceneText(sceneJson, "scene" + std::to_string(files_++) + ".json");
}

bool TestGame::loadScene(int index) {
    return engine->startScene(index);
}

void TestGame::step(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
}

// Throws on an unknown name instead of returning null. A scene must have been started, as scene()
// dereferences the engine's pointer.
platform::SceneObject& TestGame::object(std::string_view name) const {
    auto* o = scene().find(name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
}

void freshProcessCounters() {
    MoneyText::Coin = MoneyText::allMoneyCollected = 0;
    CrystallText::Crystall = CrystallText::allCrystallCollected = 0;
    PlayerMovement::jumps = 0;
    Revive::reviveChecked = 0;
    InvokeStart::quickStartScene = -1;
    SkinShopPurchase::skinBuy = 0;
    BuyScript::isPurchased = false;
    BuyScript::price = BuyScript::purch = 0;
    Reward::picked = 0;
    LifeAd::reviveChecked = DoubleRewAd::rewardedChecked = 0;
    demoSource::reviveChecked = demoSource::rewardedChecked = 0;
}

}  // namespace testing_support
