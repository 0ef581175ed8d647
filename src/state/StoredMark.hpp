#pragma once
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"

// Shows whether a stored choice is this one (the chosen language, the worn skin, the notification
// switch's side): while `key` holds the value, the Image on this object takes `onColor` and `mark` is
// shown; otherwise `offColor` and no mark. Read every frame, so it follows whatever sets the key.
class StoredMark final : public platform::Component {
public:
    std::string key;
    // A text key is compared with `text` (and reads as `absentText` while missing); with `text`
    // empty the key is a number, compared with `number` (missing: `absentNumber`).
    std::string text;
    std::string absentText;
    int32_t number = 1;
    int32_t absentNumber = 0;
    glm::vec4 onColor{1.0f};
    glm::vec4 offColor{1.0f};
    platform::Ref<platform::SceneObject> mark;

    static void fields(platform::Fields<StoredMark>& f);

    // The key holds this choice now.
    bool chosen() const;

private:
    void onStart() override { frameTick(); }
    void frameTick() override;
};
