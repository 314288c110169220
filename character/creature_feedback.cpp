/*
 * Shows brief reactions to taps and grips: effect copies, a squash of the gripping limb's meshes
 * and a turn of the head. While enabled it listens to the mover's Tapped and Gripped events; their
 * handlers spawn the effects and record what to animate, then Update plays the squashes and
 * LateUpdate the head turn. Each animation saves the object's own pose when it starts, works from
 * that saved pose and writes it back when its time is up.
 */
#include "character/creature_feedback.h"

#include <algorithm>
#include <cmath>

#include "character/character_destroyer.h"
#include "character/character_head.h"
#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace Main::Control {
namespace {

// Walls are 3 deep around the play plane: a look this far toward the camera is in front of their faces.
constexpr float kInFrontOfWalls = 1.7f;
constexpr float kPi = 3.14159265358979f;
// The head turns toward a tap in this share of its look time, and back in this share.
constexpr float kLookTurnShare = 0.15f;
constexpr float kLookBackShare = 0.35f;

// The slope is zero at both ends, so a turn starts and stops without a jerk. At 0.25 it gives
// 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void CreatureFeedback::Reflect(platform::TypeBuilder<CreatureFeedback>& type) {
    type.Field("_characterMover", &CreatureFeedback::_characterMover)
        .Field("_characterRoot", &CreatureFeedback::_characterRoot)
        .Field("_tapMarker", &CreatureFeedback::_tapMarker)
        .Field("_markerLifetime", &CreatureFeedback::_markerLifetime)
        .Field("_gripPuff", &CreatureFeedback::_gripPuff)
        .Field("_puffLifetime", &CreatureFeedback::_puffLifetime)
        .Field("_squash", &CreatureFeedback::_squash)
        .Field("_squashTime", &CreatureFeedback::_squashTime)
        .Field("_headLookAngle", &CreatureFeedback::_headLookAngle)
        .Field("_headLookTime", &CreatureFeedback::_headLookTime);
}

void CreatureFeedback::OnEnable() {
    if (!_characterMover) return;
    // The handlers hold a Ref and test it, so an event raised after the component has gone does
    // nothing.
    auto self = Self<CreatureFeedback>();
    m_TappedToken = _characterMover->Tapped.Subscribe([self](platform::Vector3 point) {
        if (self) self->OnTapped(point);
    });
    m_GrippedToken = _characterMover->Gripped.Subscribe([self](Leg& leg, platform::Vector3 point, platform::Vector3 normal) {
        if (self) self->OnGripped(leg, point, normal);
    });
}

// The squash update is given 1e9 seconds so that the entries count as finished, get their shape
// back and leave the list; no later Update would do that while the component is off.
void CreatureFeedback::OnDisable() {
    if (_characterMover) {
        _characterMover->Tapped.Unsubscribe(m_TappedToken);
        _characterMover->Gripped.Unsubscribe(m_GrippedToken);
    }
    // Whatever is squashed or turned goes back to its own shape.
    UpdateSquashes(1e9f);
    if (m_Looking) {
        if (m_LookingHead) m_LookingHead->SetLocalRotation(m_HeadRotation);
        m_Looking = false;
    }
}

bool CreatureFeedback::Alive() const {
    if (!_characterRoot) return true;
    auto destroyer = _characterRoot->GetComponent<CharacterDestroyer>();
    return !destroyer || destroyer->IsLive();
}

platform::Vector3 CreatureFeedback::InFrontOfWalls(platform::Vector3 point) {
    const platform::Ref<platform::Camera> camera = platform::Camera::main();
    const platform::Vector3 toCamera = camera ? camera->transform().position() - point : platform::Vector3(0, 0, -1);
    const float length = glm::length(toCamera);
    // With the camera straight in front at z = -10, a point at z = 0 moves to z = -1.7. A camera
    // at the point itself gives no direction, so the point stays.
    return length > 1e-5f ? point + toCamera / length * kInFrontOfWalls : point;
}

void CreatureFeedback::Spawn(const platform::Prefab<platform::GameObject>& effect, platform::Vector3 point,
                             float lifetime) {
    if (!effect) return;
    platform::GameObject& made = platform::Instantiate(*effect.Source(), InFrontOfWalls(point), platform::Quaternion(1, 0, 0, 0));
    platform::Engine::Current().Destroy(made, std::max(lifetime, 0.0f));
}

void CreatureFeedback::OnTapped(platform::Vector3 point) {
    if (!Alive()) return;
    Spawn(_tapMarker, point, _markerLifetime);
    if (!(_headLookAngle > 0) || !_characterMover) return;
    const platform::Vector3 toTap = point - _characterMover->Position();
    const float length = glm::length(platform::Vector2(toTap.x, toTap.y));
    if (length < 1e-4f) return;
    const platform::Ref<platform::Transform> head = HeadLooks();
    if (!head) return;
    // The head's own rotation is saved only when a look starts or the head object has changed.
    // Saving it again on a tap in mid-look would take the turned pose for the rest pose, and the
    // head would stay askew afterwards.
    if (!m_Looking || m_LookingHead.Get() != head.Get()) {
        if (m_Looking && m_LookingHead) m_LookingHead->SetLocalRotation(m_HeadRotation);
        m_LookingHead = head;
        m_HeadRotation = head->localRotation();
    }
    // The face looks along -z, toward the camera: a yaw about y turns it right or left, a pitch about x up or
    // down, each by its share of the direction.
    const float radians = _headLookAngle / 180.0f * kPi;
    // A tap 3 right and 4 up has length 5, so the shares are 0.6 and 0.8: at 25 degrees, a yaw of
    // -15 and a pitch of 20.
    const float right = toTap.x / length, up = toTap.y / length;
    m_LookTurn = glm::angleAxis(-right * radians, platform::Vector3(0, 1, 0)) *
                 glm::angleAxis(up * radians, platform::Vector3(1, 0, 0));
    m_Looking = true;
    m_LookElapsed = 0;
}

void CreatureFeedback::OnGripped(Leg& leg, platform::Vector3 point, platform::Vector3 normal) {
    if (!Alive()) return;
    Spawn(_gripPuff, point, _puffLifetime);
    if (!(_squash > 0) || !(_squashTime > 0)) return;
    const float normalLength = glm::length(normal);
    if (normalLength < 1e-5f) return;
    // The wall's normal in the limb's own frame.
    const platform::Vector3 local = glm::inverse(leg.transform().rotation()) * (normal / normalLength);
    // Kept in the limb's frame, which the children's local rotations are relative to, so the
    // squash follows the limb if it rotates meanwhile.
    const platform::Quaternion along = glm::rotation(platform::Vector3(1, 0, 0), local);
    for (platform::Transform* child : leg.transform().children()) {
        if (child->gameObject().GetComponentInChildren<platform::Collider>(true)) continue;  // physics keeps its shape
        // A second grip during a squash restarts its clock but keeps the saved scale and rotation,
        // because the child's current ones are already deformed.
        bool known = false;
        for (Squash& squash : m_Squashes)
            if (squash.looks.Get() == child) {
                squash.along = along;
                squash.elapsed = 0;
                known = true;
            }
        if (known) continue;
        Squash squash;
        squash.looks = platform::Ref<platform::Transform>(child);
        squash.scale = child->localScale();
        squash.rotation = child->localRotation();
        squash.along = along;
        m_Squashes.push_back(squash);
    }
}

float CreatureFeedback::SquashAt(float elapsed) const {
    if (!(_squashTime > 0) || elapsed >= _squashTime || elapsed < 0) return 0;
    // Half a sine wave: with 0.2 s it is 0.71 at 0.05 s, peaks at 1 at 0.1 s and falls back
    // towards 0 at 0.2 s.
    return std::sin(kPi * elapsed / _squashTime);
}

float CreatureFeedback::LookAt(float elapsed) const {
    if (!(_headLookTime > 0) || elapsed < 0) return 0;
    const float turn = _headLookTime * kLookTurnShare, back = _headLookTime * kLookBackShare;
    if (elapsed < turn) return Smooth(elapsed / turn);
    if (elapsed < _headLookTime - back) return 1;
    return 1 - Smooth((elapsed - (_headLookTime - back)) / back);
}

void CreatureFeedback::Update() { UpdateSquashes(platform::Time::DeltaTime()); }

// Late: the head's animator poses the head in its Update, writing its rest rotation too; the turn goes on top.
void CreatureFeedback::LateUpdate() { UpdateLook(platform::Time::DeltaTime()); }

void CreatureFeedback::UpdateSquashes(float seconds) {
    for (std::size_t index = 0; index < m_Squashes.size();) {
        Squash& squash = m_Squashes[index];
        squash.elapsed += seconds;
        if (!squash.looks) {
            // The index stays put after an erase, because the next entry has moved into this slot.
            m_Squashes.erase(m_Squashes.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        const float amount = _squash * SquashAt(squash.elapsed);
        if (squash.elapsed >= _squashTime) {
            squash.looks->SetLocalRotation(squash.rotation);
            squash.looks->SetLocalScale(squash.scale);
            m_Squashes.erase(m_Squashes.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // Flat along the wall's normal, wider across it, the volume about kept.
        squash.looks->SetLocalRotation(squash.along * squash.rotation);
        // At amount 0.3 the factors are 0.7, 1.15 and 1.15, whose product is 0.926.
        squash.looks->SetLocalScale(squash.scale * platform::Vector3(1 - amount, 1 + amount * 0.5f, 1 + amount * 0.5f));
        ++index;
    }
}

void CreatureFeedback::UpdateLook(float seconds) {
    if (!m_Looking) return;
    if (!m_LookingHead || !Alive()) {
        m_Looking = false;
        return;
    }
    m_LookElapsed += seconds;
    if (m_LookElapsed >= _headLookTime) {
        m_LookingHead->SetLocalRotation(m_HeadRotation);
        m_Looking = false;
        return;
    }
    // The turn is blended from none by the look's weight, then applied to the saved rotation, not
    // the current one, so it does not add up from frame to frame.
    const platform::Quaternion turned = glm::slerp(platform::Quaternion(1, 0, 0, 0), m_LookTurn, LookAt(m_LookElapsed));
    m_LookingHead->SetLocalRotation(turned * m_HeadRotation);
}

platform::Ref<platform::Transform> CreatureFeedback::HeadLooks() const {
    // The head's looks: the object with the head's animator under the head (the skin's head, or the default).
    if (!_characterRoot || !_characterRoot->CharacterHead()) return {};
    // Looked up anew on each tap, so a head whose looks were replaced is found; an empty result
    // makes OnTapped skip the turn.
    const auto animator = _characterRoot->CharacterHead()->gameObject().GetComponentInChildren<platform::Animator>();
    if (!animator) return {};
    return platform::Ref<platform::Transform>(&animator->transform());
}

}  // namespace Main::Control
