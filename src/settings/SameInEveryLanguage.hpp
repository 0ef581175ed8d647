#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Marks a text that reads the same in every language on purpose (figures, symbols, the game's
// name), as against one whose translation is missing: it does nothing itself, and the test that
// plays every screen in every language lets such a text stay as it is.
class SameInEveryLanguage final : public platform::Component {
public:
    static void fields(platform::Fields<SameInEveryLanguage>&) {}
};
