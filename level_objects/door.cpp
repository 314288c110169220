/*
 * Carries the exit from shut to open to passed. Tune finds the key first, derives the open flag
 * from it, then sets the layer, the moving part's angle and the key subscription from those two,
 * so its call order matters. The key's Collected event later opens the door. Trigger and collision
 * callbacks both end in Touched, which lets a single contact through to CrossedDoor.
 */
#include "level_objects/door.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

namespace Main::Control {

void Door::Reflect(platform::TypeBuilder<Door>& type) {
    type.Field("_corridorPoint", &Door::_corridorPoint)
        .Field("_key", &Door::_key)
        .Field("_door", &Door::_door)
        .Field("_wall", &Door::_wall)
        .Field("_VFX", &Door::_VFX)
        .Field("_crossSound", &Door::_crossSound)
        .Operation("Tune", &Door::Tune);
}

void Door::Tune() {
    m_IsTuned = true;
    FindKey();
    SetDoorMovingPart();
    ShouldDoorBeClosedAtStart();
    SetStartLayer();
    Initialization();
}

void Door::Start() {
    if (!m_IsTuned) Tune();
}

void Door::FindKey() { _key = platform::Engine::Current().FindObjectOfType<Key>(); }

void Door::SetDoorMovingPart() { _movingPart = gameObject().GetComponentInChildren<DoorMovingPart>(); }

void Door::ShouldDoorBeClosedAtStart() { _isOpen = !_key; }

void Door::SetStartLayer() { gameObject().SetLayer(_isOpen ? DoorLayer : WallLayer); }

void Door::Initialization() {
    if (_movingPart) _movingPart->Initialization(_isOpen);
    StopListeningToKey();  // set up again: listen to the key found now only
    if (!_key) return;
    m_ListenedKey = _key;
    // The callback holds a Self reference and tests it, so it does nothing once the door is gone.
    m_KeyToken = _key->Collected.Subscribe([self = Self<Door>()] {
        if (self) self->OnCollectedKey();
    });
}

// m_ListenedKey is kept apart from _key because a second Tune has already replaced _key by the
// time the old subscription is dropped. Clearing it makes a repeated call harmless.
void Door::StopListeningToKey() {
    if (m_ListenedKey) m_ListenedKey->Collected.Unsubscribe(m_KeyToken);
    m_ListenedKey.Reset();
    m_KeyToken = 0;
}

void Door::OnCollectedKey() {
    StopListeningToKey();
    OpenDoor();
    gameObject().SetLayer(DoorLayer);
}

void Door::OpenDoor() {
    if (auto collider = GetComponent<platform::Collider>()) collider->SetIsTrigger(true);
    _isOpen = true;
    if (_movingPart) _movingPart->Open();
}

void Door::OnDestroy() { StopListeningToKey(); }

void Door::OnTriggerEnter(platform::Collider& other) { Touched(other.transform()); }
void Door::OnTriggerStay(platform::Collider& other) { Touched(other.transform()); }
void Door::OnCollisionEnter(const platform::Collision& collision) {
    if (platform::Transform* other = collision.transform.Get()) Touched(*other);
}
void Door::OnCollisionStay(const platform::Collision& collision) {
    if (platform::Transform* other = collision.transform.Get()) Touched(*other);
}

void Door::Touched(platform::Transform& other) {
    if (!_isOpen || m_IsPassed) return;
    platform::Transform* parent = other.parent();
    if (!parent) return;
    if (!parent->GetComponent<IMainCharacter>()) return;
    CrossedDoor();
}

void Door::CrossedDoor() {
    // Set before the effects and the event, so a contact reported while they run is turned away by
    // Touched.
    m_IsPassed = true;
    if (_VFX) _VFX->Play();
    platform::Audio::Play(_crossSound);
    if (auto collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    if (!PlayerCrossedDoor.Empty()) PlayerCrossedDoor.Invoke();
}

// A corridor point 3 right of and 4 above the door gives length 5 and direction (0.6, 0.8), so up
// wins. When both positions coincide, the zero vector avoids a division by zero and the last line
// yields left.
platform::Vector3 Door::ExitDirection() const {
    const platform::Vector3 toCorridor = _corridorPoint->position() - transform().position();
    const float length = glm::length(toCorridor);
    const platform::Vector3 direction = length > 0 ? toCorridor / length : platform::Vector3(0.0f);
    if (std::abs(direction.y) > std::abs(direction.x))
        return direction.y > 0 ? platform::Vector3(0, 1, 0) : platform::Vector3(0, -1, 0);
    return direction.x > 0 ? platform::Vector3(1, 0, 0) : platform::Vector3(-1, 0, 0);
}

bool Door::PassConditionsMet(const IMainCharacter&) const { return _isOpen; }

}  // namespace Main::Control
