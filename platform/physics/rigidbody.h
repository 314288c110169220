#pragma once
// Rigidbody: makes its object's colliders (and those of its children without a body of their own) one moving
// body. Simulated bodies write their pose to the transform after every physics step; kinematic bodies go where
// they are put (MovePosition at the coming step, or by moving the transform, which takes effect at once).
//
// Content fields: "mass" (1), "drag" (0), "angularDrag" (0.05), "useGravity" (true), "isKinematic" (false),
// "constraints" (a list of RigidbodyConstraints names, e.g. ["FreezePositionZ", "FreezeRotationX",
// "FreezeRotationY"]), "collisionDetectionMode" ("Discrete" or "Continuous").
//
// Removing the component (or deactivating its object) takes the body out of the world at once; its colliders
// become static colliders (or join a body further up).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/content/bounded_field.h"
#include "platform/content/enum_names.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;
struct BodyLink;

enum class ForceMode {
    Force,           // newtons, over the coming step (mass matters)
    Acceleration,    // units per second squared, over the coming step (mass does not matter)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // units per second, at once (mass does not matter)
};

// Bit flags; combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flags)) != 0;
}

enum class CollisionDetectionMode {
    Discrete,    // positions checked at the end of each step
    Continuous,  // fast bodies are stopped at the first surface they would pass through during a step
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(TypeBuilder<Rigidbody>& type);

    float mass() const { return m_Mass; }
    void SetMass(float mass);  // > 0
    float drag() const { return m_Drag; }
    void SetDrag(float drag);  // >= 0; the share of velocity lost per second is about drag x speed
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);

    // Switchable at run time: a kinematic body is moved only by MovePosition/MoveRotation and its transform.
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);

    RigidbodyConstraints constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return m_CollisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // The fastest a simulated body moves, in units per second (0: no limit). Applied after the solver and before
    // the body moves, so no step carries it further than this allows, however hard a rope or a blast pulls.
    float maxLinearVelocity() const { return m_MaxLinearVelocity; }
    void SetMaxLinearVelocity(float speed);  // >= 0

    // Linear and angular (radians per second, world axes) velocity. Setting them on a kinematic body does
    // nothing; on a simulated body it wakes it.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // The body's pose as physics has it (the transform's while the body is not in a world).
    Vector3 position() const;
    Quaternion rotation() const;

    // Kinematic: moves to the pose at the coming physics step, with the velocity that gets it there (it pushes
    // what it meets). Simulated: placed there at the coming step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces act on simulated bodies only and wake them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A radial push away from `explosionPosition`, full strength at the centre and falling off linearly to zero
    // at `explosionRadius` (zero at and beyond it; distances from the centre to the body's position). The
    // upward modifier lowers the centre the push points away from by that many units, so the push tilts
    // upward. Applied at the point of the body's bounds nearest the centre, so an off-centre blast also spins
    // the body (unless its rotation is frozen).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics internals.
    BodyLink& Link() const { return *m_Link; }

private:
    void SettingsChanged();
    std::unique_ptr<BodyLink> m_Link;
    BoundedFloat<PositiveNumber> m_Mass{1};
    BoundedFloat<NonNegativeNumber> m_Drag{0};
    BoundedFloat<NonNegativeNumber> m_AngularDrag{0.05f};
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_CollisionDetectionMode = CollisionDetectionMode::Discrete;
    BoundedFloat<NonNegativeNumber> m_MaxLinearVelocity{0};
    // Kept while the body is out of a world.
    Vector3 m_PendingVelocity{0, 0, 0};
    Vector3 m_PendingAngularVelocity{0, 0, 0};
};

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::ForceMode, {platform::ForceMode::Force, "Force"},
                    {platform::ForceMode::Acceleration, "Acceleration"}, {platform::ForceMode::Impulse, "Impulse"},
                    {platform::ForceMode::VelocityChange, "VelocityChange"})
