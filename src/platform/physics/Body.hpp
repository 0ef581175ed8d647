#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/physics/BodyKind.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

// A 2D physics body for its object and the colliders on it and below it.
// Dynamic: moved by gravity and contacts; after each step the object takes its position (x, y; z is
// kept) and its turn about z. Moving the object from code teleports the body there on the next step.
// Kinematic: follows its object each step by velocity, so contacts stay smooth.
// Static: does not move; teleports if its object is moved.
// Changes to the fields take effect on the next physics step.
class Body final : public Component {
public:
    BodyKind kind = BodyKind::Dynamic;
    float gravityScale = 1.0f;    // multiplies the world's gravity
    bool freezeX = false;         // dynamic only: the x position stays where it is
    bool freezeRotation = false;  // no turning from contacts
    float mass = 0.0f;            // kilograms; 0 takes it from the colliders' area at density 1
    float linearDamping = 0.0f;   // per second, 0 or more

    ~Body() override;
    static void fields(Fields<Body>& f);

    // World units per second. While the object is hidden, the value that will apply when shown.
    glm::vec2 velocity() const;
    // Sets the velocity now (dynamic bodies; a kinematic body's comes from following its object).
    void setVelocity(glm::vec2 v);
    // Teleports body and object to a world position (x, y; the object keeps its z).
    void setPosition(glm::vec2 p);
    // Where to draw the object between physics steps: `alpha` 0..1 of the way from the pose before
    // the last step to the pose after it, as an offset from the object's position (world units).
    // Zero unless the last step moved the body and nothing has moved the object since.
    glm::vec2 drawOffset(float alpha) const;

protected:
    void onShow() override;
    void onHide() override;
    void onRemove() override;

private:
    friend struct PhysicsWorld::Impl;
    PhysicsWorld::BodyRecord* record_ = nullptr;  // set while in the world
    glm::vec2 velocity_{0.0f};                    // kept while out of the world
    glm::vec2 stepFrom_{0.0f}, stepTo_{0.0f};     // the last step's move, for drawing
};

}  // namespace platform
