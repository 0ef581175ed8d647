/*
 * Binds the shared balance display to the process-wide crystal counters and their store keys.
 */
#include "state/CrystallText.hpp"

#include "state/Keys.hpp"

int CrystallText::Crystall = 0;
int CrystallText::allCrystallCollected = 0;

CrystallText::CrystallText()
    : BalanceText(Crystall, allCrystallCollected, keys::crystalls, keys::AllCrystall) {}

void CrystallText::fields(platform::Fields<CrystallText>&) {}
