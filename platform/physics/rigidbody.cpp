/*
 * Holds a body's settings, its waiting velocities and its requested pose on the component, and
 * works on a Bullet body once the link has one. Setters store their value and tell the scene, if
 * there is one. Velocity calls go straight to the Bullet body, or to the pending fields before it
 * exists, and OnEnable and OnDisable carry velocity between the two. Forces first pass through
 * Pushable, which lets only simulated bodies in a world through. Moves are merely noted in the
 * link for the coming step.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/message_text.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/transform.h"

GRIPLING_ENUM_NAMES(platform::CollisionDetectionMode, {platform::CollisionDetectionMode::Discrete, "Discrete"},
                    {platform::CollisionDetectionMode::Continuous, "Continuous"})

namespace platform {
namespace {

// Holds group names as well as single flags. Reading accepts every entry, while writing uses only
// the single-flag ones.
constexpr std::pair<RigidbodyConstraints, const char*> kConstraintNames[] = {
    {RigidbodyConstraints::FreezeAll, "FreezeAll"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::None, "None"},
};

}  // namespace

// Constraints in content: a list of flag names, combined.
template <>
struct FieldCodec<RigidbodyConstraints> {
    // Starts from None, so the list replaces the earlier value instead of adding to it, and an
    // empty list means no constraints. Flags are joined with or, so repeats and overlaps do no
    // harm: "FreezePosition" (14) with "FreezePositionX" (2) is still 14. The value is assigned
    // only after the whole list has been read.
    static void Read(const Json& json, RigidbodyConstraints& value, LoadContext& context) {
        if (!json.is_array()) context.Expected("a list of constraint names such as [\"FreezePositionZ\"]", json);
        RigidbodyConstraints combined = RigidbodyConstraints::None;
        for (std::size_t i = 0; i < json.size(); ++i) {
            LoadContext::PathScope scope(context, i);
            if (!json[i].is_string()) context.Expected("a constraint name", json[i]);
            const std::string name = json[i].get<std::string>();
            bool known = false;
            std::vector<std::string> names;
            for (const auto& [flag, flagName] : kConstraintNames) {
                names.emplace_back(flagName);
                if (name == flagName) {
                    combined = combined | flag;
                    known = true;
                }
            }
            if (!known) {
                context.Fail(Quoted(name) + " is not a constraint" + DidYouMean(name, names));
            }
        }
        value = combined;
    }
    static Json Write(RigidbodyConstraints value, SaveContext&) {
        Json names = Json::array();
        for (const auto& [flag, name] : kConstraintNames) {
            const auto bits = static_cast<std::uint32_t>(flag);
            // Clearing the lowest set bit leaves 0 for a single flag: 2 & 1 is 0, so
            // FreezePositionX stays, while FreezePosition gives 14 & 13 = 12 and is skipped.
            // FreezeAll is therefore written as six names, and None as an empty list, which Read
            // turns back into None.
            if (bits == 0 || (bits & (bits - 1)) != 0) continue;  // single flags only
            if (HasAny(value, flag)) names.push_back(name);
        }
        return names;
    }
};

Rigidbody::Rigidbody() : m_Link(std::make_unique<BodyLink>()) {}

// Defined here because the header only declares BodyLink, and the link needs the complete type to
// be freed. The link outlives this body, so the scene can still use it during Remove.
Rigidbody::~Rigidbody() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // Fields are read before the body joins a world (content loads before objects wake).
    type.Field("mass", &Rigidbody::m_Mass)
        .Field("drag", &Rigidbody::m_Drag)
        .Field("angularDrag", &Rigidbody::m_AngularDrag)
        .Field("useGravity", &Rigidbody::m_UseGravity)
        .Field("isKinematic", &Rigidbody::m_IsKinematic)
        .Field("constraints", &Rigidbody::m_Constraints)
        .Field("collisionDetectionMode", &Rigidbody::m_CollisionDetectionMode)
        .Field("maxLinearVelocity", &Rigidbody::m_MaxLinearVelocity);
}

// Without a scene nothing needs telling: the members already hold the new value when OnEnable
// hands the component over.
void Rigidbody::SettingsChanged() {
    if (m_Link->scene) m_Link->scene->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too. The
    // throw comes before the assignment, so a refused value leaves the old mass in place. The
    // other range checks here follow the same pattern.
    if (!(mass > 0)) throw ArgumentOutOfRangeException("A rigid body's mass must be greater than 0.");
    m_Mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0)) throw ArgumentOutOfRangeException("A rigid body's drag cannot be negative.");
    m_Drag = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0)) throw ArgumentOutOfRangeException("A rigid body's angular drag cannot be negative.");
    m_AngularDrag = drag;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) return;
    m_IsKinematic = kinematic;
    // Drops velocities set earlier, so that they cannot return later: a pending (5, 0, 0), then
    // kinematic on and off again before OnEnable, starts the body at rest.
    if (kinematic) m_PendingVelocity = m_PendingAngularVelocity = Vector3(0);
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Keeps only the six defined bits (mask 126), so a stray bit is dropped: 3 becomes 2,
    // FreezePositionX.
    m_Constraints = constraints & RigidbodyConstraints::FreezeAll;
    SettingsChanged();
}

void Rigidbody::SetMaxLinearVelocity(float speed) {
    if (!(speed >= 0)) throw ArgumentOutOfRangeException("A rigid body's speed limit cannot be negative.");
    m_MaxLinearVelocity = speed;
    SettingsChanged();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_CollisionDetectionMode = mode;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    if (const btRigidBody* body = m_Link->body.get()) return FromBullet(body->getLinearVelocity());
    return m_PendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (m_IsKinematic) return;
    if (btRigidBody* body = m_Link->body.get()) {
        // The factor works per axis, so an axis with factor 0 gets no speed: (3, 4, 5) with factor
        // (1, 1, 0) becomes (3, 4, 0).
        body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
        // A sleeping body is not moved by Bullet, so a real velocity has to wake it. Setting zero
        // leaves a sleeping body asleep.
        if (velocity != Vector3(0)) body->activate(true);
    } else {
        m_PendingVelocity = velocity;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* body = m_Link->body.get()) return FromBullet(body->getAngularVelocity());
    return m_PendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (m_IsKinematic) return;
    if (btRigidBody* body = m_Link->body.get()) {
        body->setAngularVelocity(ToBullet(angularVelocity) * body->getAngularFactor());
        if (angularVelocity != Vector3(0)) body->activate(true);
    } else {
        m_PendingAngularVelocity = angularVelocity;
    }
}

// Physics' pose, unless the game moved the transform since physics last saw it (physics takes that pose at its
// next update, so it is the answer now).
Vector3 Rigidbody::position() const {
    const btRigidBody* body = m_Link->body.get();
    if (!body || transform().ChangeStamp() != m_Link->seenTransformStamp) return transform().position();
    return FromBullet(body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    const btRigidBody* body = m_Link->body.get();
    if (!body || transform().ChangeStamp() != m_Link->seenTransformStamp) return transform().rotation();
    return FromBullet(body->getWorldTransform().getRotation());
}

// Only notes the target; a later call before the step replaces it. Position and rotation have
// separate flags, so either can be requested without the other.
void Rigidbody::MovePosition(const Vector3& position) {
    m_Link->targetPosition = position;
    m_Link->hasTargetPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_Link->targetRotation = glm::normalize(rotation);
    m_Link->hasTargetRotation = true;
}

namespace {

// The simulated body to push, or nullptr (kinematic, or not in a world). A body added since the last physics
// update joins its world first.
btRigidBody* Pushable(const BodyLink& link) {
    btRigidBody* body = link.body.get();
    // Sync may or may not bring the body into the world, so the next line asks isInWorld again
    // rather than assuming it.
    if (body && !body->isInWorld() && link.scene) link.scene->Sync();
    if (!body || body->isStaticOrKinematicObject() || !body->isInWorld()) return nullptr;
    return body;
}

}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Pushable(*m_Link);
    if (!body) return;
    const btVector3 value = ToBullet(force);
    const btScalar mass = m_Mass;
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first: with mass 2,
    // an acceleration of 3 becomes a force of 6 and yields 3 again. Forces add up until the step,
    // whereas impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(value); break;
        case ForceMode::Acceleration: body->applyCentralForce(value * mass); break;
        case ForceMode::Impulse: body->applyCentralImpulse(value); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(value * mass); break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Pushable(*m_Link);
    if (!body) return;
    const btVector3 value = ToBullet(torque);
    // Acceleration and velocity change do not depend on the inertia: the world inertia turns them into torque.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    // The same idea as mass in AddForce: with an inertia of 4 about an axis, an angular
    // acceleration of 2 needs a torque of 8.
    switch (mode) {
        case ForceMode::Force: body->applyTorque(value); break;
        case ForceMode::Acceleration: body->applyTorque(inertia * value); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(value); break;
        case ForceMode::VelocityChange: body->applyTorqueImpulse(inertia * value); break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* body = Pushable(*m_Link);
    if (!body) return;
    // Bullet wants the offset from the centre of mass in world axes, not a world point. The spin
    // comes from offset x force: (0, 1, 0) x (2, 0, 0) gives a torque of (0, 0, -2), while a zero
    // offset gives none.
    const btVector3 offset = ToBullet(position) - body->getCenterOfMassPosition();
    const btScalar mass = m_Mass;
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body->applyForce(value, offset); break;
        case ForceMode::Acceleration: body->applyForce(value * mass, offset); break;
        case ForceMode::Impulse: body->applyImpulse(value, offset); break;
        case ForceMode::VelocityChange: body->applyImpulse(value * mass, offset); break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    btRigidBody* body = Pushable(*m_Link);
    if (!body) return;
    const btVector3 centre = ToBullet(explosionPosition);
    const btVector3 at = ToBullet(position());
    const btScalar distance = (at - centre).length();
    // The negated tests also turn away NaN. A positive radius is needed for the division below,
    // and a distance equal to the radius already counts as outside.
    if (!(explosionRadius > 0) || !(distance < explosionRadius)) return;
    // A force of 100 with radius 10 at distance 4 leaves 100 * (1 - 0.4) = 60.
    const btScalar strength = explosionForce * (1 - distance / explosionRadius);
    // The push points away from a centre lowered by the upward modifier, so it tilts upward.
    const btVector3 apparent = centre - btVector3(0, upwardsModifier, 0);
    // Only the direction uses the lowered centre; the strength above came from the real one. With
    // the centre at the origin, a modifier of 2 and the body at (2, 0, 0), the direction is (2, 2,
    // 0), 45 degrees upward.
    btVector3 direction = at - apparent;
    // With the body practically on the lowered centre there is no direction to normalize, so the
    // push goes straight up.
    direction = direction.length2() > btScalar(1e-12) ? direction.normalized() : btVector3(0, 1, 0);
    btVector3 low, high;
    body->getAabb(low, high);
    btVector3 point = centre;
    // Clamps the centre into the bounds axis by axis: for bounds of 2 to 4, a centre at 0 becomes
    // 2, one at 3 stays and one at 9 becomes 4. A centre inside the box is itself the point.
    point.setMax(low);
    point.setMin(high);
    AddForceAtPosition(FromBullet(direction * strength), FromBullet(point), mode);
}

// False for a kinematic body and for a component without a body, so false does not prove that the
// body is simulated.
bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = m_Link->body.get();
    return body && !body->isStaticOrKinematicObject() && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Pushable(*m_Link)) body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = Pushable(*m_Link);
    if (!body) return;
    // Velocities are cleared first, since otherwise the body would resume its old motion when
    // woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
    PhysicsScene& scene = PhysicsScene::Of(*this);
    // Has to come first: the lines below use the link's body without a check and rely on Add
    // having provided it.
    scene.Add(*this);
    if (!m_IsKinematic) {
        m_Link->body->setLinearVelocity(ToBullet(m_PendingVelocity));
        m_Link->body->setAngularVelocity(ToBullet(m_PendingAngularVelocity));
    }
}

void Rigidbody::OnDisable() {
    // Without a scene, the pending velocities are left as they are. Otherwise they must be read
    // before Remove takes the body out.
    if (!m_Link->scene) return;
    // Kept for when the object is active again.
    if (m_Link->body && !m_IsKinematic) {
        m_PendingVelocity = FromBullet(m_Link->body->getLinearVelocity());
        m_PendingAngularVelocity = FromBullet(m_Link->body->getAngularVelocity());
    }
    m_Link->scene->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

}  // namespace platform

