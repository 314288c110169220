/*
 * Bursts an object into its child bodies when a limb touches it. Awake collects those bodies into
 * _rigidbodies and sets whether they are held still. The first OnLeg takes the parent out of the
 * physics, pushes the pieces away from the limb or from the object's own position, and starts the
 * routine that later shrinks the children away.
 */
#include "level_objects/crumbling_object.h"

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace {
// The upward lift of a burst from the centre.
constexpr float kCenterUpwardsModifier = 0.1f;
// How long the flash at the limb shows.
constexpr float kSphereSeconds = 0.1f;
}  // namespace

void CrumblingObject::Reflect(platform::TypeBuilder<CrumblingObject>& type) {
    type.Base<LegCollision>()
        .Field("_timeWaiteDestroyChild", &CrumblingObject::_timeWaiteDestroyChild)
        .Field("_applyForceToCenter", &CrumblingObject::_applyForceToCenter)
        .Field("_isActive", &CrumblingObject::_isActive)
        .Field("_radius", &CrumblingObject::_radius)
        .Field("_force", &CrumblingObject::_force)
        .Field("_sphere", &CrumblingObject::_sphere)
        .Field("_upwardsModifier", &CrumblingObject::_upwardsModifier)
        .Field("_burstSound", &CrumblingObject::_burstSound);
}

void CrumblingObject::Awake() { SetSettings(); }

void CrumblingObject::SetSettings() {
    _rigidbodies = gameObject().GetComponentsInChildren<platform::Rigidbody>();
    if (auto own = GetComponent<platform::Rigidbody>()) {
        // The search also returns this object's own body, which must not be treated as a piece: it
        // stays dynamic here while the pieces may be held.
        std::erase_if(_rigidbodies, [&own](const platform::Ref<platform::Rigidbody>& body) { return body == own; });
        own->SetIsKinematic(false);
    }
    // With _isActive the pieces are held still until the burst; without it they are simulated from
    // the start.
    for (const auto& piece : _rigidbodies) piece->SetIsKinematic(_isActive);
}

void CrumblingObject::OnLeg(Main::Control::Leg& leg) {
    // Two limbs can arrive in one physics step, before the collider is off: one burst only.
    if (m_IsBurst) return;
    m_IsBurst = true;
    platform::Audio::Play(_burstSound);
    // Done before the pieces are released, so they do not collide with the parent's collider as
    // they fly apart.
    DisableParentPhysics();
    if (_applyForceToCenter)
        ToCenter();
    else
        Repulse(leg);
}

void CrumblingObject::DisableParentPhysics() {
    if (auto own = GetComponent<platform::Rigidbody>()) own->SetIsKinematic(true);
    if (auto collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
}

void CrumblingObject::Repulse(Main::Control::Leg& leg) {
    const platform::Vector3 from = leg.Position();
    for (const auto& piece : _rigidbodies) {
        // The list dates from Awake, and a piece may have been destroyed since.
        if (!piece) continue;
        // Forces do not move a kinematic body, so the piece is released before the impulse.
        piece->SetIsKinematic(false);
        piece->AddExplosionForce(_force, from, _radius, _upwardsModifier, platform::ForceMode::Impulse);
    }
    // Without a flash the burst goes on all the same.
    if (_sphere) {
        // Placed at the limb before the routine shows it, so it does not flash at its old
        // position.
        _sphere->transform().SetPosition(from);
        StartRoutine(CreatSphere());
    }
    StartRoutine(DestroyChild());
}

void CrumblingObject::ToCenter() {
    // The push starts at this object's own position, so the limb's direction plays no part, and no
    // flash is shown.
    const platform::Vector3 from = transform().position();
    for (const auto& piece : _rigidbodies) {
        if (!piece) continue;
        piece->SetIsKinematic(false);
        piece->AddExplosionForce(_force, from, _radius, kCenterUpwardsModifier, platform::ForceMode::Impulse);
    }
    StartRoutine(DestroyChild());
}

platform::Routine CrumblingObject::CreatSphere() {
    _sphere->SetActive(true);
    co_await platform::WaitForSeconds{kSphereSeconds};
    // The flash object may have been destroyed during the wait.
    if (_sphere) _sphere->SetActive(false);
}

platform::Routine CrumblingObject::DestroyChild() {
    co_await platform::WaitForSeconds{_timeWaiteDestroyChild};
    // Walks the direct children rather than _rigidbodies, so children without a body shrink too.
    for (platform::Transform* child : transform().children()) {
        // The tween finishes after this routine has ended, so the callback holds its own reference
        // and tests it. The shrunken piece is deactivated, not destroyed.
        platform::Ref<platform::GameObject> piece(&child->gameObject());
        platform::Tween::Scale(*child, 0.0f, kShrinkSeconds).OnComplete([piece] {
            if (piece) piece->SetActive(false);
        });
    }
}
