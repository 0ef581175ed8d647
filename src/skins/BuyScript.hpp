#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// A single price button: records its key as bought when the coins suffice (taking none), and on
// later presses flashes "Taken" for half a second. What is bought is shared by every BuyScript.
class BuyScript final : public platform::Component {
public:
    // Set once any BuyScript has recorded its key; not saved.
    static bool isPurchased;
    // Key set to 1 by a purchase.
    std::string ppname;
    // The button's label.
    platform::Ref<platform::Text> priceText;
    // Price in coins, shared by every BuyScript.
    static int price;
    // Non-zero: the item counts as sold.
    static int purch;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<BuyScript>& f);

    // The button's press; only the arguments 1, 2 and 3 do anything.
    void buyText(int buyText);

private:
    void onStart() override;
    // Shows "Taken" for 0.5 s of scaled time, then the text the label had before.
    platform::Routine takenFlash();
};
