/*
 * Turns Box2D sensor contacts into enter and exit callbacks in two phases. During a step record()
 * only stores an event with the two colliders and the generation of each one's record. deliver()
 * later takes the whole list and compares those generations with the live records, so a collider
 * that was rebuilt in between no longer matches its old event.
 */
#include "platform/physics/TriggerContacts.hpp"

#include <utility>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsHelpers.hpp"

namespace platform {

void TriggerContacts::record(b2Contact* contact, bool enter) {
    if (!stepping_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    // From here on a is a sensor. When both are sensors, Box2D's order stands and the pair still
    // gives a single event.
    if (!a->IsSensor()) std::swap(a, b);
    auto* ta = reinterpret_cast<PhysicsWorld::ColliderRecord*>(a->GetUserData().pointer);
    auto* tb = reinterpret_cast<PhysicsWorld::ColliderRecord*>(b->GetUserData().pointer);
    if (!ta || !tb) return;
    events_.push_back(TriggerEvent{enter, ta->component, tb->component, ta->generation, tb->generation});
}

void TriggerContacts::deliver() {
    // Box2D reports contacts in an order fixed by the sequence of calls, so delivery repeats exactly.
    std::vector<TriggerEvent> list = std::move(events_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks run.
    events_.clear();
    for (const TriggerEvent& e : list) {
        auto valid = [&e] {
            const Collider* t = e.trigger.get();
            const Collider* o = e.other.get();
            return t && o && t->record_ && o->record_ && t->record_->generation == e.triggerGeneration &&
                   o->record_->generation == e.otherGeneration && physics::present(t->object()) &&
                   physics::present(o->object());
        };
        auto tell = [&](SceneObject& target, Collider& about) {
            // A callback may change the target's component list, so the loop walks its own copy of
            // references.
            std::vector<Ref<Component>> receivers;
            for (const auto& c : target.components()) receivers.emplace_back(c.get());
            for (auto& ref : receivers) {
                if (!valid()) return false;
                if (Component* c = ref.get()) {
                    if (e.enter) {
                        Collider::sendTriggerEnter(*c, about);
                    } else {
                        Collider::sendTriggerExit(*c, about);
                    }
                }
            }
            return true;
        };
        if (!valid()) continue;
        Collider& trigger = *e.trigger.get();
        Collider& other = *e.other.get();
        // The second object is told only if the pair stayed valid through the first one's
        // callbacks.
        if (tell(trigger.object(), other)) tell(other.object(), trigger);
    }
}

}  // namespace platform
