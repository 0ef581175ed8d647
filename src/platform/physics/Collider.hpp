#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

class Body;
class TriggerContacts;

// Base of the 2D colliders. A collider belongs to the Body on its own object, else to the Body of
// its nearest ancestor that has one, else to a kinematic body of its own that follows the object.
// Sizes take the object's world scale when the collider enters the world (each time it is shown).
// A trigger collides with nothing; it reports enter and exit to every component of its own object
// and of the other collider's object.
class Collider : public Component {
public:
    bool isTrigger = false;    // reports contacts instead of colliding
    glm::vec2 offset{0.0f};    // shape centre relative to the object, local units
    float friction = 0.4f;     // Coulomb coefficient, 0 or more
    float restitution = 0.0f;  // bounciness, 0 (none) to 1 (elastic)

    ~Collider() override;

    // The Body this collider belongs to; nullptr while it is out of the world or has a body of its own.
    Body* body() const;
    // True while it takes part in physics: its object is active and its shape is valid.
    bool inWorld() const { return record_ != nullptr; }
    // Centre of the shape where the physics world has it (world units); the object's position
    // while out of the world.
    glm::vec2 worldCentre() const;

    // The outline in the object's local space; false, with the reason, when the values make no shape.
    virtual bool localShape(ColliderShape& out, std::string& error) const = 0;

protected:
    // Adds the fields every collider shares to a concrete collider's list.
    template <class T>
    static void colliderFields(Fields<T>& f) {
        f("isTrigger", &Collider::isTrigger);
        f("offset", &Collider::offset);
        f("friction", &Collider::friction);
        f("restitution", &Collider::restitution);
    }

    void onShow() override;
    void onHide() override;
    void onRemove() override;

private:
    friend struct PhysicsWorld::Impl;
    friend class TriggerContacts;
    // The trigger callbacks are protected in Component; the physics world delivers them through here.
    static void sendTriggerEnter(Component& to, Collider& other) { (to.*(&Collider::onTriggerEnter))(other); }
    static void sendTriggerExit(Component& to, Collider& other) { (to.*(&Collider::onTriggerExit))(other); }

    PhysicsWorld::ColliderRecord* record_ = nullptr;  // set while in the world
};

}  // namespace platform
