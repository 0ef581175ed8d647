/*
 * Implements the tree of scene objects: each object owns its children and components, and holds
 * plain back pointers to its parent and scene. World transforms are not stored but worked out by
 * walking up the parents. Changes to the tree go through detachChild and attachChild, which keep
 * parent_, scene_ and live_ in step and tell the scene. Showing and hiding ends in
 * propagateActivation, which runs component callbacks only while live_ is set and the state
 * inherited from the ancestors really changed.
 */
#include "platform/core/SceneObject.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Scene.hpp"

namespace platform {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}
SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // The state is taken on both sides of the flip, because under a hidden parent the flag changes
    // but nothing becomes visible or hidden, so no callback may run.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    if (scene_) scene_->tickablesChanged(*this);
    const bool after = activeInHierarchy();
    if (live_ && before != after) propagateActivation(after);
}

void SceneObject::propagateActivation(bool nowActive) {
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // The hiding done inside that callback has already walked this subtree, so going on
            // would show components of a hidden object.
            if (!activeInHierarchy()) return;  // a callback hid us again
            if (!c->created_) {
                // Set before the call, so that a nested walk started from onCreate does not create
                // the component twice.
                c->created_ = true;
                c->onCreate();
            }
            c->onShow();
            if (!c->started_ && scene_) scene_->queueStart(*c);
        } else {
            if (scene_) scene_->stopRoutines(*c);
            if (c->created_) c->onHide();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* ch = children_[i].get();
        // A child switched off by its own flag was hidden before and stays hidden, so its whole
        // subtree is skipped.
        if (ch->activeSelf_) ch->propagateActivation(nowActive);
    }
}

void SceneObject::remove() {
    if (removing_) return;
    removing_ = true;
    if (scene_) scene_->queueRemoval(*this);
}

glm::mat4 SceneObject::localMatrix() const {
    // Builds translate * rotate * scale, so a point is scaled first and moved last: with scale 2
    // and position x = 1, local x = 1 lands at 3.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 SceneObject::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 SceneObject::position() const {
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void SceneObject::setPosition(const glm::vec3& world) {
    // Inverse of position(): under an unrotated parent at x = 5 with scale 2, world x = 7 is
    // stored as 1. A parent matrix with a zero scale has no inverse.
    localPosition =
        parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void SceneObject::setRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 SceneObject::eulerAngles() const {
    // Z, then X, then Y: the order of the usual game-engine Euler angles.
    float x, y, z;
    // The x angle comes back within -90 to 90 degrees, so angles may read differently from what
    // was set: (100, 0, 0) returns as x = 80 with y and z half a turn.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation()), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void SceneObject::setEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    setRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void SceneObject::rotate(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors from building up over many calls.
    localRotation = glm::normalize(localRotation * glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Both values must be read before detaching, which clears parent_.
    const glm::mat4 world = worldMatrix();
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else if (scene_) {
        self = scene_->detachRoot(this);
    }
    // Between detach and attach, self is the sole owner of this object.
    if (!self) return;
    if (newParent) {
        newParent->attachChild(std::move(self));
    } else if (scene_) {
        scene_->attachRoot(std::move(self));
    }
    if (keepWorld) {
        const glm::mat4 local = parent_ ? glm::inverse(parent_->worldMatrix()) * world : world;
        glm::vec3 skew;
        glm::vec4 perspective;
        // Skew and perspective are dropped, so a pose that needs shear, as under a rotated parent
        // with uneven scale, is kept only approximately.
        glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
    }
    const bool nowActive = activeInHierarchy();
    if (live_ && wasActive != nowActive) propagateActivation(nowActive);
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& ch : children_) {
        if (ch->name == childName) return ch.get();
        if (auto* f = ch->findChild(childName)) return f;
    }
    return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // The reference is to the heap object, so it stays valid if a callback adds more components
    // and the vector grows.
    Component& c = *components_.back();
    if (scene_) {
        scene_->structureChanged();
        scene_->tickablesChanged(*this);
        scene_->componentAdded(c);
    }
    if (live_ && activeInHierarchy()) {
        c.created_ = true;
        c.onCreate();
        c.onShow();
        if (scene_) scene_->queueStart(c);
    }
    return c;
}

SceneObject& SceneObject::createChild(std::string childName) {
    if (scene_) return scene_->create(std::move(childName), this);
    auto child = std::make_unique<SceneObject>(std::move(childName));
    SceneObject& ref = *child;
    attachChild(std::move(child));
    return ref;
}

void SceneObject::attachChild(std::unique_ptr<SceneObject> child) {
    // Must be read before setSceneRecursive overwrites the child's scene. detachChild leaves
    // scene_ alone, which is how a move within one scene is told from an arrival.
    const bool entering = scene_ && child->scene_ != scene_;
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    children_.push_back(std::move(child));
    if (!scene_) return;
    scene_->structureChanged();
    scene_->tickablesChanged(*this);
    if (entering) {
        scene_->treeEntered(*children_.back());
    } else {
        scene_->treeMoved();
    }
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void SceneObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    live_ = s && s->live();
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

}  // namespace platform
