#pragma once
// Private to the physics folder.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Tracked.hpp"

namespace platform {

class Collider;

// The trigger contacts of one physics step. Box2D reports them during the step; they are delivered
// after it, to every component of the trigger's object and then of the other collider's object, each
// checked again before every call, since a callback may hide, remove or re-show either side.
class TriggerContacts final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

    // Contacts end outside a step only because a fixture or body is taken away: hidden or removed
    // objects leave silently.
    void setStepping(bool stepping) { stepping_ = stepping; }
    // Calls onTriggerEnter / onTriggerExit for the contacts of the last step, in Box2D's order.
    void deliver();

private:
    struct TriggerEvent {
        bool enter;
        Ref<Collider> trigger, other;
        uint64_t triggerGeneration, otherGeneration;
    };

    void record(b2Contact* contact, bool enter);

    std::vector<TriggerEvent> events_;
    bool stepping_ = false;
};

}  // namespace platform
