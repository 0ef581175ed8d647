#pragma once
#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The skin shop's twelve fixed slots: choosing one writes "SkinId" and the slot flags, and sets the
// "Select" / "Selected" labels. Also hides the achievement skin's cover once "LastSkin" is 1.
class SkinShopSelector final : public platform::Component {
public:
    static constexpr int kSlots = 12;

    // Selection labels of slots 1 to 12.
    platform::Ref<platform::Text> txtSelector_1, txtSelector_2, txtSelector_3, txtSelector_4, txtSelector_5,
        txtSelector_6, txtSelector_7, txtSelector_8, txtSelector_9, txtSelector_10, txtSelector_11,
        txtSelector_12;
    // Slot flags as read when the shop opened.
    int isSelected_1 = 0, isSelected_2 = 0, isSelected_3 = 0, isSelected_4 = 0, isSelected_5 = 0,
        isSelected_6 = 0, isSelected_7 = 0, isSelected_8 = 0, isSelected_9 = 0, isSelected_10 = 0,
        isSelected_11 = 0, isSelected_12 = 0;
    // Skin number shown as chosen; the description panel sets it from "SkinId" when the shop opens.
    int skinId = 0;
    // The labels; fixed, and English in every language.
    std::string select = "Select";
    std::string selected = "Selected";
    // The tints of a slot's choose button, so that the chosen one looks chosen (alpha 0: the
    // button keeps its own colour).
    glm::vec4 selectColor{0.0f}, selectedColor{0.0f};
    // Hidden once the achievement skin is unlocked.
    platform::Ref<platform::SceneObject> LastBtn;
    // "LastSkin" as last read.
    int Key = 0;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<SkinShopSelector>& f);

    // Choose slot N (skin number N - 1); bound to the slots' choose buttons.
    void BtnSelector_1() { choose(1); }
    void BtnSelector_2() { choose(2); }
    void BtnSelector_3() { choose(3); }
    void BtnSelector_4() { choose(4); }
    void BtnSelector_5() { choose(5); }
    void BtnSelector_6() { choose(6); }
    void BtnSelector_7() { choose(7); }
    void BtnSelector_8() { choose(8); }
    void BtnSelector_9() { choose(9); }
    void BtnSelector_10() { choose(10); }
    void BtnSelector_11() { choose(11); }
    void BtnSelector_12() { choose(12); }
    // Shows skin slot N (1 to 12) in the large picture and the description, owned or not, without
    // wearing it; bound to the slots' pictures.
    void Preview(int slot);
    // Reads "LastSkin" into Key and hides LastBtn when it is 1; also runs every frame tick.
    void TakeYodaBtn();

private:
    void onStart() override;
    void onShow() override;
    void frameTick() override;
    // Reads the twelve slot flags and sets the twelve labels.
    void IsItSelected();
    void choose(int slot);
    // Writes slot's label, and its button's tint, as chosen or not.
    void mark(int slot, bool chosen);
    platform::Ref<platform::Text>& label(int slot);
    int& flag(int slot);
};
