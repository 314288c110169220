/*
 * Turns the physics step's contact manifolds into enter, stay and exit calls on components.
 * Collect moves the last step's touches to m_Previous, builds this step's list sorted by pair key,
 * and merges the two lists into m_Events. Deliver then walks those events and calls both sides of
 * each pair. An event holds an index into one of the two touch lists, and a touch holds an index
 * into m_Samples, so Deliver has to run after Collect and before the next one. The Refs in a touch
 * let Deliver notice colliders that went away in between.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// The collider is read from the user pointer of the leaf shape. For a compound shape childIndex
// picks the child; for any other shape it is ignored. An index outside the compound's children
// gives nullptr, which Collect takes as a reason to drop the pair.
Collider* ColliderFor(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// Velocity of the body's material at a world point: linear velocity plus spin around the center of
// mass, which is why the center is subtracted first. A body spinning at (0, 0, 2) gives (0, 2, 0)
// at an offset of (1, 0, 0). An object without a body counts as standing still.
btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
    const CollisionObjectInfo* info = InfoOf(object);
    const btRigidBody* body = info ? info->body : nullptr;
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

// A collider that is marked for destruction but still reachable through its Ref counts as gone
// too.
bool Alive(const Ref<Collider>& collider) { return collider && !collider->IsDestroying(); }

Vector3 ToVector(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// The engine's own components on physics objects, which never handle contacts.
bool Listens(const Component& component) {
    // typeid compares the exact class, so a class derived from one of these counts as a listener.
    // The answer only decides whether a side is worth preparing a call for; ForEachReceiver does
    // not filter by it.
    const std::type_info& type = typeid(component);
    return type != typeid(Transform) && type != typeid(BoxCollider) && type != typeid(SphereCollider) &&
           type != typeid(CapsuleCollider) && type != typeid(Rigidbody) && type != typeid(Rope) &&
           type != typeid(RopeAttachment);
}

// The objects that hear about the collider's contacts: its own and its body's (when that is another one).
bool Receivers(Collider& self, GameObject* (&objects)[2]) {
    // Slot 1 stays null when the collider sits on its body's own object, so that object is not
    // called twice. Both slots are filled even when the result is false.
    objects[0] = &self.gameObject();
    objects[1] = nullptr;
    if (Rigidbody* body = self.Link().body)
        if (&body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    bool anyone = false;
    for (GameObject* object : objects)
        if (object)
            for (const auto& component : object->Components())
                if (Listens(*component)) anyone = true;
    return anyone;
}

// Calls `call` on the components of the receiving objects, skipping what an earlier callback destroyed,
// disabled or deactivated.
template <class Call>
void ForEachReceiver(GameObject* (&objects)[2], const char* callbackName, Call&& call) {
    // The component count is taken before the first call, so components added by a callback don't
    // get this call. Components are fetched by index each time because a callback may change the
    // list, and the size is checked again in case it shrank. The checks on the object are repeated
    // per component, and a failed one moves on to the second object.
    for (GameObject* object : objects) {
        if (!object) continue;
        const std::size_t count = object->Components().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (object->IsDestroying() || !object->activeInHierarchy()) break;
            if (i >= object->Components().size()) break;
            Component* component = object->Components()[i].get();
            if (component->IsDestroying() || !component->IsActiveAndEnabled()) continue;
            try {
                call(*component);
            } catch (...) {
                // The caught exception is thrown again inside GuardedCall, so it goes through the
                // engine's own handling with the component and callback name attached, and the
                // loop goes on to the next component.
                const std::exception_ptr error = std::current_exception();
                Engine::Current().GuardedCall(*component, callbackName, [error] { std::rethrow_exception(error); });
            }
        }
    }
}

// The name is used only when a callback throws, to tell GuardedCall which one it was.
const char* TriggerName(ContactTracker::Phase phase) {
    switch (phase) {
        case ContactTracker::Phase::Enter: return "OnTriggerEnter";
        case ContactTracker::Phase::Stay: return "OnTriggerStay";
        case ContactTracker::Phase::Exit: return "OnTriggerExit";
    }
    return "";
}

const char* CollisionName(ContactTracker::Phase phase) {
    switch (phase) {
        case ContactTracker::Phase::Enter: return "OnCollisionEnter";
        case ContactTracker::Phase::Stay: return "OnCollisionStay";
        case ContactTracker::Phase::Exit: return "OnCollisionExit";
    }
    return "";
}

// Every field is written on each call, since Deliver reuses one Collision for all events and both
// sides. A null samples pointer means an exit: the previous touch's firstSample refers to a sample
// list that Collect has since cleared, so the contacts are emptied instead.
void FillCollision(Collision& collision, const Ref<Collider>& otherRef, Collider& other,
                   const ContactTracker::Touch& touch, const ContactTracker::Sample* samples, bool selfIsA) {
    collision.collider = otherRef;
    collision.gameObject = Ref<GameObject>(&other.gameObject());
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? Ref<Transform>(&collision.rigidbody->transform())
                                              : Ref<Transform>(&other.transform());
    collision.contacts.resize(samples ? static_cast<std::size_t>(touch.sampleCount) : 0);
    for (std::size_t i = 0; i < collision.contacts.size(); ++i) {
        const ContactTracker::Sample& sample = samples[touch.firstSample + i];
        ContactPoint& contact = collision.contacts[i];
        // The reported point lies midway between the two surfaces: with x at 1.00 on A and 0.98 on
        // B it is 0.99.
        contact.point = ToVector((sample.pointOnA + sample.pointOnB) * btScalar(0.5));
        // The stored normal points from B toward A, which already is "from the other toward this
        // one" when this side is A; for side B it is turned round.
        contact.normal = ToVector(selfIsA ? sample.normalOnB : -sample.normalOnB);
        contact.separation = sample.distance;
    }
    // The touch stores B's velocity minus A's. If A moves at (1, 0, 0) and B stands still, A
    // receives (-1, 0, 0) and B receives (1, 0, 0). An exit reports the value kept from the last
    // step in which the pair touched.
    collision.relativeVelocity = ToVector(selfIsA ? touch.relativeVelocity : -touch.relativeVelocity);
}

}  // namespace

// Runs once after each step. The swap keeps the last step's touches, with their Refs, for the
// merge at the end; calling this twice for one step would compare the step with itself and turn
// enters into stays.
void ContactTracker::Collect(btCollisionDispatcher& dispatcher, btScalar contactOffset) {
    std::swap(m_Previous, m_Current);
    m_Current.clear();
    m_Samples.clear();
    m_Events.clear();

    // Each manifold holds the points of one pair of leaf shapes (compound bodies get one per child pair).
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        int first = -1;
        // Bullet keeps points that are still some way apart, so a manifold with points is not yet
        // a touch. The test is strict: with an offset of 0.01 a point at 0.004 counts and one at
        // 0.01 does not.
        for (int p = 0; p < points && first < 0; ++p)
            if (manifold->getContactPoint(p).getDistance() < contactOffset) first = p;
        if (first < 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const CollisionObjectInfo* info0 = InfoOf(object0);
        const CollisionObjectInfo* info1 = InfoOf(object1);
        if (!info0 || !info1) continue;
        // Pairs that stopped qualifying had their points cleared by the near callback this step.
        if (info0->kind == CollisionObjectInfo::Kind::Rope || info1->kind == CollisionObjectInfo::Kind::Rope) continue;
        const btManifoldPoint& firstPoint = manifold->getContactPoint(first);
        Collider* collider0 = ColliderFor(object0, firstPoint.m_index0);
        Collider* collider1 = ColliderFor(object1, firstPoint.m_index1);
        if (!collider0 || !collider1 || collider0 == collider1) continue;
        // The pair is ordered by instance id, whatever order Bullet has the bodies in, so the same
        // pair has the same key in every step. With ids 7 and 3, A becomes 3 and B becomes 7, and
        // the points, normal and velocities below are exchanged to match.
        const bool swapped = collider1->InstanceId() < collider0->InstanceId();
        Touch& touch = m_Current.emplace_back();
        touch.keyA = swapped ? collider1->InstanceId() : collider0->InstanceId();
        touch.keyB = swapped ? collider0->InstanceId() : collider1->InstanceId();
        touch.colliderA = swapped ? collider1 : collider0;
        touch.colliderB = swapped ? collider0 : collider1;
        touch.trigger = info0->trigger || info1->trigger;
        // Both objects must be inactive: an awake box on an inactive floor is not resting.
        touch.resting = !object0->isActive() && !object1->isActive();
        touch.firstSample = static_cast<std::uint32_t>(m_Samples.size());
        touch.sampleCount = 0;
        if (touch.trigger || touch.resting) continue;  // triggers carry no points; resting pairs deliver nothing
        // Starts at the first point known to be close enough, so a touch that gets here has at
        // least one sample. Later points can still be too far apart and are passed over. A touch's
        // samples lie next to each other, because they are all added before the next touch begins.
        for (int p = first; p < points && touch.sampleCount < 4; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() >= contactOffset) continue;
            Sample& sample = m_Samples.emplace_back();
            sample.distance = point.getDistance();
            sample.pointOnA = swapped ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
            sample.pointOnB = swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
            sample.normalOnB = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            ++touch.sampleCount;
        }
        const btVector3 at = m_Samples[touch.firstSample].pointOnA;
        touch.relativeVelocity = swapped ? VelocityAt(object0, at) - VelocityAt(object1, at)
                                         : VelocityAt(object1, at) - VelocityAt(object0, at);
    }

    // Both the removal of duplicates and the merge with m_Previous below rely on this order.
    // Sorting does not disturb the samples, since a touch refers to them by index.
    std::sort(m_Current.begin(), m_Current.end(), [](const Touch& x, const Touch& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
    // The same pair of colliders from several manifolds is one touch (its first manifold's points).
    std::size_t kept = 0;
    // Packs the list in place: keys (1,2), (1,2), (1,5) become (1,2), (1,5) with kept at 2.
    for (std::size_t i = 0; i < m_Current.size(); ++i) {
        if (kept > 0 && m_Current[kept - 1].keyA == m_Current[i].keyA && m_Current[kept - 1].keyB == m_Current[i].keyB) {
            // The merged pair rests only if each of its manifolds does; one awake manifold is
            // enough for a stay.
            m_Current[kept - 1].resting = m_Current[kept - 1].resting && m_Current[i].resting;
            continue;
        }
        if (kept != i) m_Current[kept] = std::move(m_Current[i]);
        ++kept;
    }
    m_Current.resize(kept);

    // Walks both sorted lists side by side. A key only in m_Previous is an exit, one only in
    // m_Current an enter, one in both a stay. Previous (1,2), (3,4) against current (3,4), (3,9)
    // gives exit, stay, enter, so events come out in key order.
    std::size_t previous = 0, current = 0;
    auto less = [](const Touch& x, const Touch& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; };
    while (previous < m_Previous.size() || current < m_Current.size()) {
        if (current >= m_Current.size() ||
            (previous < m_Previous.size() && less(m_Previous[previous], m_Current[current]))) {
            m_Events.push_back({Phase::Exit, true, previous++});
        } else if (previous >= m_Previous.size() || less(m_Current[current], m_Previous[previous])) {
            Touch& entered = m_Current[current];
            entered.a = Ref<Collider>(entered.colliderA);
            entered.b = Ref<Collider>(entered.colliderB);
            m_Events.push_back({Phase::Enter, false, current++});
        } else {
            Touch& now = m_Current[current];
            Touch& before = m_Previous[previous];
            // A pair that turned from trigger to solid (or back) ends one kind of contact and starts the other.
            if (before.trigger != now.trigger) {
                // New Refs are made here instead of moving the old ones, because the exit event
                // still reads them from m_Previous.
                now.a = Ref<Collider>(now.colliderA);
                now.b = Ref<Collider>(now.colliderB);
                m_Events.push_back({Phase::Exit, true, previous});
                m_Events.push_back({Phase::Enter, false, current});
            } else {
                // The Refs move on even for a resting pair that gets no event; its later exit is
                // delivered through them. No event points at the old entry, so emptying it does no
                // harm.
                now.a = std::move(before.a);
                now.b = std::move(before.b);
                if (!now.resting) m_Events.push_back({Phase::Stay, false, current});
            }
            ++previous;
            ++current;
        }
    }
}

// Callbacks run inside this loop, which holds references into m_Events and the touch lists, so
// neither Collect nor Clear may be called from one.
void ContactTracker::Deliver() {
    if (m_Events.empty()) return;
    Collision collision;
    for (const Event& event : m_Events) {
        const Touch& touch = event.fromPrevious ? m_Previous[event.index] : m_Current[event.index];
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& selfRef = side == 0 ? touch.a : touch.b;
            const Ref<Collider>& otherRef = side == 0 ? touch.b : touch.a;
            // Checked again for the second side, since a callback on the first may have destroyed
            // either collider. Leaving the inner loop drops only this event.
            if (!Alive(selfRef) || !Alive(otherRef)) break;
            Collider& self = *selfRef.Get();
            Collider& other = *otherRef.Get();
            GameObject* receivers[2];
            if (!Receivers(self, receivers)) continue;  // nothing on that side handles contacts
            if (touch.trigger) {
                const char* name = TriggerName(event.phase);
                ForEachReceiver(receivers, name, [&](Component& component) {
                    // An earlier component in the same round may have destroyed the other
                    // collider, and `other` must not be handed out after that.
                    if (!Alive(otherRef)) return;
                    switch (event.phase) {
                        case Phase::Enter: component.OnTriggerEnter(other); break;
                        case Phase::Stay: component.OnTriggerStay(other); break;
                        case Phase::Exit: component.OnTriggerExit(other); break;
                    }
                });
            } else {
                FillCollision(collision, otherRef, other, touch, event.fromPrevious ? nullptr : m_Samples.data(),
                              side == 0);
                const char* name = CollisionName(event.phase);
                ForEachReceiver(receivers, name, [&](Component& component) {
                    if (!Alive(otherRef)) return;
                    switch (event.phase) {
                        case Phase::Enter: component.OnCollisionEnter(collision); break;
                        case Phase::Stay: component.OnCollisionStay(collision); break;
                        case Phase::Exit: component.OnCollisionExit(collision); break;
                    }
                });
            }
        }
    }
    // A second call before the next Collect delivers nothing. The touches stay, as Touching() and
    // the next comparison need them.
    m_Events.clear();
}

void ContactTracker::Clear() {
    m_Previous.clear();
    m_Current.clear();
    m_Events.clear();
}

}  // namespace platform
