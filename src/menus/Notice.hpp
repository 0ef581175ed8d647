#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// A short line that says why something could not be done ("Not enough coins"): Show() brings its
// object up for `seconds` of real time, so it also goes away while the game stands still on a
// panel, and then hides it again. A second Show() starts the time afresh.
class Notice final : public platform::Component {
public:
    // How long the line stays, seconds of real time.
    float seconds = 2.5f;

    static void fields(platform::Fields<Notice>& f);

    void Show();

private:
    void frameTick() override;
    float left_ = 0.0f;
};
