/*
 * Drives an object's transform, tint and picture from the clip of one current state at a time.
 * prepare checks the data once and turns the state names in transitions into indices. The
 * parameter setters only change flags and triggers; lateTick then moves the clock, lets advance
 * switch state, and has applyPose write the pose. applyPose remembers what it last put on the
 * object, so that switching state or hiding can take the old effects off again.
 */
#include "platform/anim/Animator.hpp"

#include <cmath>

#include "platform/anim/Tintable.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/log/Log.hpp"

namespace platform {

// Wraps the loader of each registered field, so that whichever is read first queues the one check
// of the whole animator. The wrapping has to follow the registrations, as it only reaches fields
// already in the list.
void Animator::fields(Fields<Animator>& f) {
    f("parameters", &Animator::parameters);
    f("states", &Animator::states);
    f("transitions", &Animator::transitions);
    f("defaultState", &Animator::defaultState);
    f("unscaled", &Animator::unscaled);
    f.op("SetTrigger", &Animator::setTrigger);
    f.op("ResetTrigger", &Animator::resetTrigger);
    // States, parameters and transitions refer to each other: check them once all fields are read.
    for (FieldInfo& info : f.fields) {
        auto plain = std::move(info.load);
        info.load = [plain](void* owner, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
            plain(owner, j, ctx, path);
            auto* self = static_cast<Animator*>(owner);
            if (self->checkQueued_) return;
            self->checkQueued_ = true;
            // Drops the field's own name, because the text from check starts with it: "x.states"
            // becomes "x", and the problem reads "states[0].name: ...".
            const std::string where = path.substr(0, path.rfind('.'));
            // Holds a bare pointer and a reference, so the animator must stay in place and the
            // context alive until the deferred checks have run.
            ctx.defer([self, where, &ctx] {
                const std::string problem = self->check();
                if (!problem.empty()) ctx.fail(where, problem);
            });
        };
    }
}

int Animator::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Animator::check() const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimParameter& p = parameters[i];
        const std::string at = "parameters[" + std::to_string(i) + "]";
        if (p.name.empty()) return at + ".name: a parameter needs a name";
        if (p.kind != "bool" && p.kind != "trigger") return at + ".kind: expected \"bool\" or \"trigger\"";
        for (size_t k = 0; k < i; ++k)
            if (parameters[k].name == p.name) return at + ".name: \"" + p.name + "\" is declared twice";
    }
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimState& s = states[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        if (s.name.empty() || s.name == "any") return at + ".name: a state needs a name other than \"any\"";
        if (stateIndex(s.name) != static_cast<int>(i))
            return at + ".name: \"" + s.name + "\" is declared twice";
        if (!(s.clip.duration >= 0.0f)) return at + ".clip.duration: must not be negative";
        for (size_t t = 0; t < s.clip.tracks.size(); ++t) {
            const auto& keys = s.clip.tracks[t].keys;
            const std::string tat = at + ".clip.tracks[" + std::to_string(t) + "]";
            if (keys.empty()) return tat + ".keys: a track needs at least one key";
            for (size_t k = 1; k < keys.size(); ++k)
                if (keys[k].t < keys[k - 1].t) return tat + ".keys: key times must not decrease";
        }
    }
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        return "defaultState: no state \"" + defaultState + "\"";
    const auto paramKind = [this](const std::string& name) -> const AnimParameter* {
        for (const AnimParameter& p : parameters)
            if (p.name == name) return &p;
        return nullptr;
    };
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimTransition& t = transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (!t.fromAny() && stateIndex(t.from) < 0) return at + ".from: no state \"" + t.from + "\"";
        if (stateIndex(t.to) < 0) return at + ".to: no state \"" + t.to + "\"";
        const auto& c = t.when;
        // With both given, conditionHolds would obey whichever parameter is listed first.
        if (!c.boolName.empty() && !c.trigger.empty())
            return at + ".when: give either \"bool\" or \"trigger\"";
        if (!c.boolName.empty()) {
            const AnimParameter* p = paramKind(c.boolName);
            if (!p || p->isTrigger()) return at + ".when.bool: no bool parameter \"" + c.boolName + "\"";
        }
        if (!c.trigger.empty()) {
            const AnimParameter* p = paramKind(c.trigger);
            if (!p || !p->isTrigger())
                return at + ".when.trigger: no trigger parameter \"" + c.trigger + "\"";
        }
        if (t.fromAny() && t.atClipEnd()) return at + ".when: a transition from \"any\" needs a condition";
    }
    return {};
}

void Animator::warnOnce(const std::string& name, const char* what) const {
    if (!warned_.insert(name).second) return;
    if (!object().scene()) return;
    log().error("Animator on \"" + object().name + "\": " + what + " \"" + name + "\" ignored");
}

// A name of the wrong kind counts as unknown, so setBool can't set a trigger. The cast lets the
// const getBool share this lookup with the setters.
AnimParameter* Animator::param(const std::string& name, bool trigger, const char* call) const {
    for (const AnimParameter& p : parameters)
        if (p.name == name && p.isTrigger() == trigger) return const_cast<AnimParameter*>(&p);
    warnOnce(name, call);
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    if (AnimParameter* p = param(name, false, "setBool: no bool parameter")) p->value = value;
}

bool Animator::getBool(const std::string& name) const {
    const AnimParameter* p = param(name, false, "getBool: no bool parameter");
    return p && p->value;
}

void Animator::setTrigger(const std::string& name) {
    if (AnimParameter* p = param(name, true, "setTrigger: no trigger")) p->value = true;
}

void Animator::resetTrigger(const std::string& name) {
    if (AnimParameter* p = param(name, true, "resetTrigger: no trigger")) p->value = false;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

bool Animator::prepare() {
    // Set before the check, so that a broken animator logs once and isn't prepared again on every
    // tick.
    ready_ = true;
    const std::string problem = check();
    if (!problem.empty()) {
        broken_ = true;
        log().error("Animator on \"" + object().name + "\" does nothing: " + problem);
        return false;
    }
    // Both lists run parallel to transitions and are filled only here, so states and transitions
    // must not be reordered or resized afterwards.
    from_.clear();
    to_.clear();
    for (const AnimTransition& t : transitions) {
        from_.push_back(t.fromAny() ? -1 : stateIndex(t.from));
        to_.push_back(stateIndex(t.to));
    }
    current_ = -1;
    if (!states.empty()) enter(defaultState.empty() ? 0 : stateIndex(defaultState));
    return true;
}

// Leaves the object alone: the old state's effects come off when applyPose next runs. Clearing
// settled_ lets the ticks work again.
void Animator::enter(int state) {
    current_ = state;
    stateTime_ = 0.0;
    settled_ = false;
}

void Animator::onCreate() {
    prepare();
}

void Animator::onStart() {
    applyPose(false);
}

// Parameters keep their values, so a trigger still set can fire on the first tick in which time
// moves. The pose returns with that tick too.
void Animator::onShow() {
    // Shown again: start over from the default state, as on the first show.
    if (!broken_ && ready_ && !states.empty() && created())
        enter(defaultState.empty() ? 0 : stateIndex(defaultState));
}

void Animator::onHide() {
    applyPose(true);
}

bool Animator::conditionHolds(const AnimTransition& t) const {
    const auto& c = t.when;
    for (const AnimParameter& p : parameters) {
        if (!c.boolName.empty() && p.name == c.boolName) return p.value == c.equals;
        if (!c.trigger.empty() && p.name == c.trigger) return p.value;
    }
    if (t.atClipEnd())
        return stateTime_ >= static_cast<double>(states[static_cast<size_t>(current_)].clip.duration);
    return false;
}

// Only the transition that fires clears its trigger, so a trigger that the current state can't use
// yet stays pending.
void Animator::consume(const AnimTransition& t) {
    if (t.when.trigger.empty()) return;
    for (AnimParameter& p : parameters)
        if (p.name == t.when.trigger && p.isTrigger()) p.value = false;
}

void Animator::advance(float dt) {
    stateTime_ += static_cast<double>(dt);
    // "any" transitions first, then the current state's; at most one per tick.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimTransition& t = transitions[i];
            const bool candidate = pass == 0 ? from_[i] == -1 : from_[i] == current_;
            if (!candidate || !conditionHolds(t)) continue;
            // A flag that stays true must not restart the state it already leads to every tick.
            if (pass == 0 && to_[i] == current_ && t.when.trigger.empty()) continue;
            consume(t);
            // The new state starts at zero, without the overshoot: leaving a 1 second clip at 1.01
            // drops the 0.01. Returning here keeps the second pass from matching the state just
            // entered.
            enter(to_[i]);
            return;
        }
    }
}

void Animator::lateTick() {
    if (!ready_) prepare();
    if (broken_ || current_ < 0) return;
    const float dt = unscaled ? time().unscaledDeltaTime : time().deltaTime;
    // A scaled animator stands still while the game is paused; pending triggers wait.
    if (!(dt > 0.0f) || settled_) return;
    advance(dt);
    applyPose(false);
    // Looked up after advance, which may have changed the state. With any transition present the
    // animator never settles, since a parameter set later could still move it on.
    const AnimClip& clip = states[static_cast<size_t>(current_)].clip;
    settled_ = transitions.empty() && !clip.loop && stateTime_ >= static_cast<double>(clip.duration);
}

// With rest, or when the state has no track for an effect, the neutral value is used (scale 1,
// offset 0, turn 0), and the same steps then undo what was applied.
void Animator::applyPose(bool rest) {
    if (current_ < 0) return;
    const AnimClip& clip = states[static_cast<size_t>(current_)].clip;
    const float t = clip.clipTime(stateTime_);
    const auto* scaleTrack = rest ? nullptr : clip.track(AnimProperty::Scale);
    const auto* moveTrack = rest ? nullptr : clip.track(AnimProperty::Position);
    const auto* turnTrack = rest ? nullptr : clip.track(AnimProperty::Rotation);
    const auto* tintTrack = rest ? nullptr : clip.track(AnimProperty::Tint);
    const auto* pictureTrack = rest ? nullptr : clip.track(AnimProperty::Picture);
    SceneObject& o = object();

    // Scale multiplies the object's own scale; recover that from what was applied last, so a
    // scale set by other code in between is kept.
    const glm::vec3 mul = scaleTrack ? glm::vec3(AnimClip::sample(*scaleTrack, t)) : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
        // An own scale of 2 shown at 1.5 reads 3; dividing gives 2 back, and a new factor of 0.5
        // makes it 1. A factor of zero can't be divided out, so the last known base is kept.
        if (appliedScale_[i] != 0.0f) baseScale_[i] = o.localScale[i] / appliedScale_[i];
        o.localScale[i] = baseScale_[i] * mul[i];
    }
    appliedScale_ = mul;

    const glm::vec3 offset = moveTrack ? glm::vec3(AnimClip::sample(*moveTrack, t)) : glm::vec3(0.0f);
    o.localPosition += offset - appliedOffset_;
    appliedOffset_ = offset;

    const float turn = turnTrack ? AnimClip::sample(*turnTrack, t).x : 0.0f;
    // From 30 to 45 degrees only 15 are multiplied in, on the right, so about the object's own z.
    // Skipping equal turns avoids needless rounding in the quaternion.
    if (turn != appliedTurn_)
        o.localRotation =
            o.localRotation * glm::angleAxis(glm::radians(turn - appliedTurn_), glm::vec3(0, 0, 1));
    appliedTurn_ = turn;

    // Also fetched when the clip has neither track but an earlier one left a tint or picture to
    // restore.
    Tintable* look = (tintTrack || pictureTrack || tinting_ || swapping_) ? o.get<Tintable>() : nullptr;
    if (tintTrack && look) {
        // Saved only when tinting begins; on later ticks, or in a second tinting state, the colour
        // read would be the clip's own.
        if (!tinting_) restTint_ = look->tintColor();
        tinting_ = true;
        look->setTintColor(AnimClip::sample(*tintTrack, t));
    } else if (tinting_) {
        if (look) look->setTintColor(restTint_);
        tinting_ = false;
    }
    if (pictureTrack && look) {
        // As with the tint, the picture is saved once, before the first swap.
        if (!swapping_) restPicture_ = look->shownPicture();
        swapping_ = true;
        look->setShownPicture(AnimClip::samplePicture(*pictureTrack, t));
    } else if (swapping_) {
        if (look) look->setShownPicture(restPicture_);
        swapping_ = false;
    }
}

}  // namespace platform
