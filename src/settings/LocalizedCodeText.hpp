#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {
class Text;
}

// The Russian wording of a text that code writes in English ("Select", "Ready!"): each frame, once
// the writers have run, a text that reads one of `eng` shows the matching entry of `ru` while
// "Language" is "Ru", and goes back to English otherwise. Code keeps writing and reading English.
class LocalizedCodeText final : public platform::Component {
public:
    std::vector<std::string> eng;
    std::vector<std::string> ru;

    static void fields(platform::Fields<LocalizedCodeText>& f);

private:
    void onStart() override;
    void frameTick() override;
    platform::Text* text = nullptr;
};
