#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/Template.hpp"

// A coin: the character's touch pays 7 to 9 coins in a stage, 10 to 14 in the endless run.
class Coins final : public platform::Component {
public:
    // Belongs to a stage map piece (true) or an endless one (false).
    bool stage = false;
    // The rising effect spawned where the coin was taken.
    platform::Template moneyUp;
    // Kept for the scene data; no behaviour uses it.
    platform::Ref<platform::SceneObject> Money;
    // Kept for the scene data; no behaviour uses it.
    platform::Template GemUp;

    // Lists the scene-set fields.
    static void fields(platform::Fields<Coins>& f);

private:
    void onTriggerEnter(platform::Collider& other) override;
};
