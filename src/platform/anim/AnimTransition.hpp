#pragma once
#include <string>

#include "platform/data/Registry.hpp"

namespace platform {

// A switch between Animator states. `when` is { "bool": name, "equals": true|false } or
// { "trigger": name }; with no `when`, it fires once the "from" state's clip has played to its end
// (one full cycle for a loop). "from": "any" fires from every state (never into the state already
// playing unless its condition is a trigger, which restarts it).
struct AnimTransition {
    struct Condition {
        std::string boolName;  // "bool"
        bool equals = true;
        std::string trigger;

        static void fields(Fields<Condition>& f) {
            f("bool", &Condition::boolName);
            f("equals", &Condition::equals);
            f("trigger", &Condition::trigger);
        }
    };

    std::string from;  // a state name, or "any"
    std::string to;
    Condition when;

    bool fromAny() const { return from == "any"; }
    // No condition: leave at the end of the clip.
    bool atClipEnd() const { return when.boolName.empty() && when.trigger.empty(); }

    static void fields(Fields<AnimTransition>& f) {
        f("from", &AnimTransition::from);
        f("to", &AnimTransition::to);
        f("when", &AnimTransition::when);
    }
};

}  // namespace platform
