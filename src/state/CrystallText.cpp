#include "state/CrystallText.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/SavedBalance.hpp"

int CrystallText::Crystall = 0;
int CrystallText::allCrystallCollected = 0;

void CrystallText::fields(platform::Fields<CrystallText>&) {}

void CrystallText::onStart() {
    text.reset(object().get<platform::Text>());
    // An absent key (fresh install, reset) must not wipe the balance held in memory.
    Crystall = savedBalance(store().getInt(keys::crystalls, Crystall), keys::crystalls, log());
    allCrystallCollected = store().getInt(keys::AllCrystall);
}

void CrystallText::frameTick() {
    if (text) text->text = std::to_string(Crystall);
}

void CrystallText::physicsTick() {
    store().setInt(keys::crystalls, Crystall);
    store().setInt(keys::AllCrystall, allCrystallCollected);
}
