#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Lets identical panels made from one template show different things: on start it shows the
// child whose number is its object's place among its siblings and hides the other children.
class PanelByIndex final : public platform::Component {
public:
    static void fields(platform::Fields<PanelByIndex>&) {}

private:
    void onStart() override;
};
