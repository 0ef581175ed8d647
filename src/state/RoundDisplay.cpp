/*
 * Counts a round's coins and crystals and copies them into whichever texts the mode asks for. The
 * counts stay in memory; only DoubleGold touches the saved balance.
 */
#include "state/RoundDisplay.hpp"

#include <string>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"

void RoundDisplay::onCreate() {
    Live.set(this);
}

void RoundDisplay::onStart() {
    // The crystal count is left alone here because the scene may have set it.
    coinPerRound = 0;
}

void RoundDisplay::showRound(std::size_t first) {
    const std::string gold = std::to_string(coinPerRound);
    const std::string gems = std::to_string(crystallPerRound);
    for (std::size_t i = first; i < goldTexts.size(); ++i)
        if (goldTexts[i]) goldTexts[i]->text = gold;
    for (std::size_t i = first; i < crystallTexts.size(); ++i)
        if (crystallTexts[i]) crystallTexts[i]->text = gems;
}

void RoundDisplay::addGold(int num) {
    coinPerRound = saturatingAdd(coinPerRound, num);
}

void RoundDisplay::addGem(int num) {
    crystallPerRound = saturatingAdd(crystallPerRound, num);
}

void RoundDisplay::minusGem(int num) {
    crystallPerRound = saturatingSub(crystallPerRound, num);
}

void RoundDisplay::DoubleGold() {
    // Pays before doubling: with 40 round coins and a balance of 100, the balance becomes 140 and
    // the round 80. Swapping the two lines would pay 80.
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, coinPerRound);
    coinPerRound = saturatingAdd(coinPerRound, coinPerRound);
    store().setInt(keys::coins, MoneyText::Coin);
}
