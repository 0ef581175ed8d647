#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/AnimParameter.hpp"
#include "platform/anim/AnimState.hpp"
#include "platform/anim/AnimTransition.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// A small state machine of clips driven by named bool flags and triggers (scene data).
// Each late tick (after frame ticks): time advances (scaled, or unscaled when `unscaled`), then at
// most one transition fires ("any" transitions first, then the current state's, in list order), then
// the current clip's pose is applied to the object. Clip effects are applied as changes relative to
// what the clip applied last, so other code moving the object (physics, game code) is kept.
// Leaving a state undoes its offsets and restores tint and picture.
class Animator final : public Component {
public:
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;  // empty: the first state
    bool unscaled = false;     // advance on real time (menus that run while the game is paused)

    // Parameter access by name. An unknown name (or the wrong kind) is ignored with one log line
    // per name.
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // Name of the playing state; empty when the animator has no states.
    const std::string& currentState() const;
    // Seconds spent in the current state (unwrapped).
    double stateTime() const { return stateTime_; }

    // A description of what is wrong with the states and transitions, or empty when they are sound.
    std::string check() const;

    static void fields(Fields<Animator>& f);

protected:
    void onCreate() override;
    void onStart() override;
    void lateTick() override;
    void onShow() override;
    void onHide() override;

private:
    int stateIndex(const std::string& name) const;
    AnimParameter* param(const std::string& name, bool trigger, const char* call) const;
    void warnOnce(const std::string& name, const char* what) const;
    bool prepare();
    void enter(int state);
    bool conditionHolds(const AnimTransition& t) const;
    void consume(const AnimTransition& t);
    void advance(float dt);
    // Applies the current state's pose, or (`rest`) takes every clip effect back off the object.
    void applyPose(bool rest);

    bool checkQueued_ = false;  // the loader's cross-field check is already scheduled
    bool ready_ = false;
    bool broken_ = false;
    int current_ = -1;
    double stateTime_ = 0.0;
    // The pose of a one-shot clip's end is on the object and nothing can move it on: the ticks
    // have nothing to do (many short effects live on unseen after their clip).
    bool settled_ = false;
    std::vector<int> from_, to_;  // transition state indices (-1 = any)
    // What the clips currently apply, to change it by differences.
    glm::vec3 appliedScale_{1.0f};
    glm::vec3 baseScale_{1.0f};
    glm::vec3 appliedOffset_{0.0f};
    float appliedTurn_ = 0.0f;
    bool tinting_ = false;
    glm::vec4 restTint_{1.0f};
    bool swapping_ = false;
    AssetPath restPicture_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace platform
