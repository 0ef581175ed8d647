#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/Template.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"

// A row of panels made from one template on the content of a scroll view: the view drags the
// row, and once the drag is over and the glide slow, the row snaps to the panel nearest the
// centre; each panel grows the nearer it is.
class SnapScrolling final : public platform::Component {
public:
    // Panels to make.
    int panCount = 0;
    // Gap between panels (canvas units), also the distance scale of the sizing.
    int panOffset = 0;
    // Speed of the snap, per second.
    float snapSpeed = 0.0f;
    // Multiplier of the sizing.
    float scaleOffset = 0.0f;
    // Speed of the sizing, per second.
    float scaleSpeed = 0.0f;
    // The panel; its rectangle's size gives the spacing.
    platform::Template panPrefab;
    // The scroll view that drags this content; its inertia and horizontal velocity are used.
    platform::Ref<platform::ScrollView> scrollRect;

    static void fields(platform::Fields<SnapScrolling>& f);

    // The scene calls it with true when a drag on the view begins and with false when it ends.
    void Scrolling(bool scroll);

    // The panel nearest the centre at the last physics tick.
    int selectedPanel() const { return selectedPanID; }
    // The content position that centres each panel.
    const std::vector<glm::vec2>& panelPositions() const { return pansPos; }

private:
    void onStart() override;
    void physicsTick() override;

    std::vector<platform::Ref<platform::SceneObject>> instPans;
    std::vector<glm::vec2> pansPos;
    std::vector<glm::vec2> pansScale;
    platform::Ref<platform::RectTransform> contentRect;
    glm::vec2 contentVector{0.0f};
    int selectedPanID = 0;
    bool isScrolling = false;
};
