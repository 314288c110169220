#pragma once
// Collision: what OnCollisionEnter/Stay/Exit receive (component.h). Built after the physics step from the
// contacts of one pair of colliders, seen from the receiving side: "other" is always the far collider.
//
//   collider    the other collider
//   gameObject  the other collider's object
//   transform   the other body's transform when the other collider sits on a body (a collider on a child of
//               a body reports the body's object), else the other collider's own transform
//   rigidbody   the other collider's body, or gone for a static collider
//   contacts    up to four contact points; each normal points from the other collider toward this one
//   relativeVelocity  the other side's velocity minus this side's, at the first contact point
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float separation = 0;  // negative while the colliders overlap
};

struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0, 0, 0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform
