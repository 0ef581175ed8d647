/*
 * Registers the balance, round, exchange and button components by name in one call.
 */
#include "state/StateComponents.hpp"

#include "state/Affordable.hpp"
#include "state/CrystallText.hpp"
#include "state/GemsForDollars.hpp"
#include "state/MoneyForGems.hpp"
#include "state/MoneyText.hpp"
#include "state/OnClick.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

// BalanceText has no entry because it is only the base of MoneyText and CrystallText, which bring
// their own counters and keys.
void registerStateComponents(platform::Registry& registry) {
    registry.add<MoneyText>("MoneyText");
    registry.add<CrystallText>("CrystallText");
    registry.add<UIManager>("UIManager");
    registry.add<UIManagerInfifnity>("UIManagerInfifnity");
    registry.add<MoneyForGems>("MoneyForGems");
    registry.add<GemsForDollars>("GemsForDollars");
    registry.add<OnClick>("OnClick");
    registry.add<Affordable>("Affordable");
}
