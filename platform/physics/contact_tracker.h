#pragma once
// ContactTracker: turns Bullet's contact manifolds into the three contact phases, per pair of colliders, and
// hands them to components after the step. Internal to platform/physics.
//
// A pair touches in a step when one of its contact points is closer than the contact offset and the pair
// qualifies (physics_world.h). Against the previous step: a new pair enters, a pair still touching stays (every
// step after the one it entered in, while a body of the pair is awake: a pair at rest, its bodies asleep, stays
// silently until it parts), a pair no longer touching exits, also when one of its colliders was disabled or
// removed (the exit reaches whichever side still exists).
//
// Delivery, in the order of the pairs (by the colliders' instance ids, so two runs agree): each side gets the
// call on every component of the collider's object and, when the collider sits on a child of its body, of the
// body's object. A component that was destroyed, disabled or deactivated by an earlier callback gets no more,
// and a pair one of whose colliders was destroyed is dropped. A callback that throws is logged and the rest go on.
// An exit carries no contact points.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/core/ref.h"

namespace platform {

class Collider;

class ContactTracker {
public:
    struct Sample {
        btVector3 pointOnA, pointOnB, normalOnB;  // normalOnB points from B toward A
        btScalar distance;
    };
    struct Touch {
        std::uint64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Collider* colliderA = nullptr;     // valid during this step's delivery
        Collider* colliderB = nullptr;
        Ref<Collider> a, b;                // made when the pair enters, carried over while it stays
        bool trigger = false;
        bool resting = false;              // no body of the pair is awake
        std::uint32_t firstSample = 0;     // in this step's samples (collisions only)
        std::uint32_t sampleCount = 0;
        btVector3 relativeVelocity{0, 0, 0};  // b's velocity minus a's at the first sample
    };
    enum class Phase { Enter, Stay, Exit };

    // After a step: the touching pairs of this step and the phases against the previous one.
    void Collect(btCollisionDispatcher& dispatcher, btScalar contactOffset);
    // Calls the components (see above).
    void Deliver();
    // Forgets everything (the world is going away).
    void Clear();

    const std::vector<Touch>& Touching() const { return m_Current; }
    std::size_t PendingEvents() const { return m_Events.size(); }

private:
    struct Event {
        Phase phase;
        bool fromPrevious;
        std::size_t index;
    };
    std::vector<Touch> m_Previous, m_Current;
    std::vector<Sample> m_Samples;
    std::vector<Event> m_Events;
};

}  // namespace platform
