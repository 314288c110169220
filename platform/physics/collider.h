#pragma once
// Collider: the base of the box, sphere and capsule colliders. A collider takes part in physics while its
// component is enabled and its object active; its object's layer decides what it touches and which queries see
// it (changes take effect at once).
//
//   - Static: no Rigidbody on its object or above it. It follows its transform: moving, tweening or re-parenting
//     it moves it at once (also for the next query).
//   - On a body: the nearest enabled Rigidbody on its object or a parent. Every solid collider of a body forms
//     one body (a compound when there are several, or one sits off the body's origin).
//   - A trigger (isTrigger) reports OnTriggerEnter/Stay/Exit instead of pushing. Which pairs report is written
//     in physics_world.h; what the callbacks carry in collision.h.
//
// Size follows the object's world scale (box sizes axis by axis, sphere radius by the largest axis).
//
// Content fields: "isTrigger" (false), "center" ([0, 0, 0], in the object's local space), "enabled".
#include <memory>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class btCollisionShape;

namespace platform {

template <class T>
class TypeBuilder;
class Rigidbody;
struct ColliderLink;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    static void Reflect(TypeBuilder<Collider>& type);

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with, or gone for a static collider (resolved at the last physics update).
    Ref<Rigidbody> attachedRigidbody() const;

    // The world-space box around the collider as physics sees it now (zero size while not in a world).
    void GetWorldBounds(Vector3& minimum, Vector3& maximum) const;
    // The point of the collider nearest to `position` as physics sees it now; `position` itself when it lies
    // inside (or while the collider is not in a world).
    Vector3 ClosestPoint(const Vector3& position) const;
    // The same two questions about the world as the last physics step left it, without first bringing the game's
    // moves into physics: an observer (the frame trace) that asks them changes nothing of the run.
    // Whether the last physics update put this collider into its world (the two answers below come from there).
    bool IsSimulated() const;
    void GetSimulatedWorldBounds(Vector3& minimum, Vector3& maximum) const;
    Vector3 SimulatedClosestPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics internals.
    // A new Bullet shape for the collider at this world scale, centred on the collider's centre (the caller
    // places it at `center`).
    virtual btCollisionShape* CreateShape(const Vector3& worldScale) const = 0;
    ColliderLink& Link() const { return *m_Link; }

protected:
    // Size fields changed: the shape is rebuilt before the next physics update.
    void ShapeChanged();

private:
    std::unique_ptr<ColliderLink> m_Link;
    bool m_IsTrigger = false;
    Vector3 m_Center{0, 0, 0};
};

}  // namespace platform
