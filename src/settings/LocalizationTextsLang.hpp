#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {
class Text;
}

// Both wordings of one text control; shows the one "Language" names, read every frame, so a
// change shows on the next frame everywhere. An unknown language leaves the text as it is.
class LocalizationTextsLang final : public platform::Component {
public:
    std::string textEng;
    std::string textRu;
    std::string language;  // "Language" as read in the last frame tick

    static void fields(platform::Fields<LocalizationTextsLang>& f);

private:
    void onStart() override;
    void frameTick() override;
    platform::Text* text = nullptr;
};
