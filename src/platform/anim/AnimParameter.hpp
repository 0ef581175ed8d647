#pragma once
#include <string>

#include "platform/data/Registry.hpp"

namespace platform {

// A named Animator parameter: a bool flag, or a trigger that stays set until a transition uses it.
struct AnimParameter {
    std::string name;
    std::string kind = "bool";  // "bool" | "trigger"
    bool value = false;         // a flag's start value; a trigger's "set" state

    bool isTrigger() const { return kind == "trigger"; }

    static void fields(Fields<AnimParameter>& f) {
        f("name", &AnimParameter::name);
        f("kind", &AnimParameter::kind);
        f("value", &AnimParameter::value);
    }
};

}  // namespace platform
