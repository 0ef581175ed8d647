#pragma once
#include <string>

#include "platform/anim/AnimClip.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// A named Animator state playing one clip.
struct AnimState {
    std::string name;
    AnimClip clip;

    static void fields(Fields<AnimState>& f) {
        f("name", &AnimState::name);
        f("clip", &AnimState::clip);
    }
};

}  // namespace platform
