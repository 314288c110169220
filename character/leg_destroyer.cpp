#include "character/leg_destroyer.h"

#include "platform/content/type_builder.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"

namespace Main::Control {
namespace {
// The explosion's centre sits this much lower than the offset, so the push tilts upward.
constexpr float kUpwardsModifier = 0.1f;
// Length of the fling offset from the limb (a point inside a circle of this radius).
constexpr float kFlingOffsetScale = 2.0f;
}  // namespace

void LegDestroyer::Reflect(platform::TypeBuilder<LegDestroyer>& type) {
    type.Field("_ropeAttachment", &LegDestroyer::_ropeAttachment);
}

void LegDestroyer::Awake() {
    _rigidbody = GetComponent<platform::Rigidbody>();
    _leg = GetComponent<Leg>();
    _colliders = gameObject().GetComponents<platform::Collider>();  // every collider on the limb's object
}

void LegDestroyer::DestroyLeg(float timeDestroy, bool needFreeze) {
    for (const auto& collider : _colliders)
        if (collider) collider->SetEnabled(true);
    StartRoutine(DestroyRoutine(timeDestroy, needFreeze));
}

platform::Routine LegDestroyer::DestroyRoutine(float timeDestroy, bool needFreeze) {
    if (needFreeze) {
        _leg->SetIsFreezed(true);
        _leg->Live = false;  // written directly: the limb stays kinematic, held where it touched
    } else {
        _leg->Kill();
    }

    co_await platform::WaitForSeconds{0.8f * timeDestroy};

    if (_ropeAttachment) platform::Engine::Current().Destroy(*_ropeAttachment);
    const platform::Vector2 onCircle = platform::Random::InsideUnitCircle() * kFlingOffsetScale;
    const platform::Vector3 flingOffset(onCircle.x, onCircle.y, 0.0f);

    if (needFreeze) {
        co_await platform::WaitForSeconds{0.2f * timeDestroy};
        _leg->Live = true;
        _leg->SetIsFreezed(false);
    }

    _rigidbody->SetConstraints(_rigidbody->constraints() & ~platform::RigidbodyConstraints::FreezeRotation);
    _rigidbody->AddExplosionForce(_force, _leg->Position() + flingOffset, _radius, kUpwardsModifier,
                                  platform::ForceMode::Impulse);
}

}  // namespace Main::Control

