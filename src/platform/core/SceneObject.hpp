#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Tracked.hpp"

namespace platform {

class Scene;

// An object of a scene: name, tag, layer, own active flag, transform, components, children.
// Made by the scene (data load, spawn, create); removed only through remove(), at the end of a frame.
class SceneObject final : public Tracked {
public:
    explicit SceneObject(std::string name = {});
    ~SceneObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Scene* scene() const { return scene_; }

    // Show or hide; components get onShow/onHide when their active-in-hierarchy state changes.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Deferred removal of this object and its children at the end of the frame.
    void remove();
    bool removing() const { return removing_; }

    // Transform. Local values are relative to the parent; world values are computed.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    // Euler angles in degrees (applied z, then x, then y, as is usual for game engines).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // Turn about the object's own axes by Euler angles in degrees.
    void rotate(const glm::vec3& degrees);
    // Move in world space.
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    glm::vec3 lossyScale() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Re-parent; keeps the world pose when keepWorld is set. nullptr makes it a root of its scene.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // First descendant (depth first, this object excluded) with this name.
    SceneObject* findChild(std::string_view childName) const;

    // Components.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's component or the first one among its children (depth first).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->getAllInChildren(out);
    }
    // Adds a component; if the object is already live and active, onCreate/onShow run at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Makes a child object (live at once when this object is).
    SceneObject& createChild(std::string childName);

private:
    friend class Scene;
    friend class SceneLoader;

    void attachChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);
    void setSceneRecursive(Scene* s);
    // Runs onCreate/onShow or onHide over the subtree whose hierarchy state changed.
    void propagateActivation(bool nowActive);

    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool removing_ = false;
    bool live_ = false;  // part of a running scene (callbacks may run)
    // Ticks (Component's idle bits) on which nothing in this subtree does anything, as the scene's
    // walks found and nothing added or shown since; see Scene.cpp.
    uint8_t quiet_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
