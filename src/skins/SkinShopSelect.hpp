#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// A skin shop of any number of slots held in two parallel lists; entry i stands for skin number i,
// so entry 0 is the slot a new player sees as chosen.
class SkinShopSelect final : public platform::Component {
public:
    // Selection label of each slot.
    std::vector<platform::Ref<platform::Text>> txtSelector;
    // Key of each slot's flag (1 chosen, 0 not), parallel to txtSelector.
    std::vector<std::string> isSelected;
    // Skin number of the choice last made here.
    int skinId = 0;
    // The labels; fixed, and English in every language.
    std::string select = "Select";
    std::string selected = "Selected";

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<SkinShopSelect>& f);

    // Choose the slot at index num (0-based); an index outside the lists is logged and ignored.
    void BtnSelector(int num);

private:
    void onStart() override;
    // Reads every slot flag and sets the matching labels.
    void IsItSelected();
    // Slots usable by both lists; a mismatch is a scene fault, reported once.
    size_t slots();
    bool reported_ = false;
};
