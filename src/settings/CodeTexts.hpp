#pragma once
#include <string>
#include <string_view>

namespace platform {
class Component;
}

// The texts code puts together itself, in the language the player chose ("Language"): the
// wording of an English text (with its context in lang/*.po, if it has one) in the engine's text
// table, scenes/texts.json. English where the choice is empty or no language of the table.
class CodeTexts {
public:
    static std::string get(const platform::Component& asking, std::string_view english,
                           std::string_view context = {});
};
