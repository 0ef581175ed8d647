/*
 * Pays for a coin when the player touches it, then removes the coin. The stage flag picks which of
 * two drawn amounts is paid and which display shows it. The same amount goes to the balance and to
 * the running total, both shared through MoneyText, and both are then saved.
 */
#include "run/Coins.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

void Coins::fields(platform::Fields<Coins>& f) {
    f("stage", &Coins::stage);
    f("moneyUp", &Coins::moneyUp);
    f("Money", &Coins::Money);
    f("GemUp", &Coins::GemUp);
}

void Coins::onTriggerEnter(platform::Collider& other) {
    if (other.object().tag != "Player") return;

    // Both are drawn on every pickup so the random sequence does not depend on the mode.
    const int s = platform::Random::range(7, 10);
    // The upper bound is excluded, so 15 is never paid.
    const int e = platform::Random::range(10, 15);
    const glm::vec3 here = object().position();

    if (stage) {
        if (moneyUp && store().getInt(keys::FxIndex) == 1) scene().spawn(moneyUp, here);
        MoneyText::Coin = saturatingAdd(MoneyText::Coin, s);
        // The display may be missing; the coins are still counted and saved.
        if (auto* display = UIManager::Instance.get()) display->addGold(s);
        MoneyText::allMoneyCollected = saturatingAdd(MoneyText::allMoneyCollected, s);
    } else {
        if (moneyUp) scene().spawn(moneyUp, here);
        MoneyText::Coin = saturatingAdd(MoneyText::Coin, e);
        MoneyText::allMoneyCollected = saturatingAdd(MoneyText::allMoneyCollected, e);
        if (auto* display = UIManagerInfifnity::Instance.get()) display->addGold(e);
    }
    // The stored totals are replaced, not added to, so MoneyText must hold the saved values before
    // the first pickup.
    store().setInt(keys::coins, MoneyText::Coin);
    store().setInt(keys::AllMoney, MoneyText::allMoneyCollected);
    object().remove();
}
