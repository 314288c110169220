#include "character/part.h"

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace Main::Control {
namespace {

// Squared distance from the target within which a part to be let go counts as arrived.
constexpr float kReachedSquaredDistance = 0.05f;

// From `current` straight toward `target` by at most `maxDistance`, never past it (a negative distance moves away).
platform::Vector3 MoveTowards(const platform::Vector3& current, const platform::Vector3& target, float maxDistance) {
    const platform::Vector3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistance;
}

}  // namespace

void Part::Reflect(platform::TypeBuilder<Part>& type) {
    type.Field("m_Rigidbody", &Part::m_Rigidbody)
        .Field("m_OriginInBody", &Part::m_OriginInBody)
        .Field("bindTransform", &Part::bindTransform)
        .Field("m_OriginSpeed", &Part::m_OriginSpeed)
        .Field("Live", &Part::Live)
        .Operation("Kill", &Part::Kill)
        .Operation("Relive", &Part::Relive)
        .Operation("Stop", &Part::Stop);
}

void Part::Awake() {
    FindRigidbody();
    m_Position = Position();
}

void Part::FindRigidbody() {
    // An empty rigid body reference means the one on this object (what the editor would fill in).
    if (m_Rigidbody.IsGone()) m_Rigidbody = GetComponent<platform::Rigidbody>();
}

void Part::Move(platform::Vector3 position, bool freeOnReached, float speed) {
    if (!Live) return;
    m_Speed = speed == -1.0f ? m_OriginSpeed : speed;
    m_Position = position;
    m_FreeOnReached = freeOnReached;
    m_Way.clear();
}

void Part::MoveAlong(std::vector<platform::Vector3> way, platform::Vector3 position, bool freeOnReached, float speed) {
    if (!Live) return;
    Move(position, freeOnReached, speed);
    m_Way = std::move(way);
}

void Part::Kill() {
    Live = false;
    m_EnableMove = false;
    m_IsFreezed = false;
    m_Way.clear();
    UpdateKinematic();
}

void Part::Initialize(float speed, platform::Vector3) {
    m_OriginSpeed = speed;
    m_Position = Position();
    m_Way.clear();
    UpdateKinematic();
}

void Part::UpdateMovement(float deltaTime) {
    if (CheckCanUpdate()) return;
    const platform::Vector3 position = Position();
    const platform::Vector3 goal = m_Way.empty() ? m_Position : m_Way.front();
    const platform::Vector3 next = MoveTowards(position, goal, m_Speed * deltaTime);
    const bool onWay = !m_Way.empty();
    if (onWay && next == goal) m_Way.erase(m_Way.begin());
    m_Rigidbody->MovePosition(next);
    if (!m_FreeOnReached || onWay) return;
    // The position before this step's move: the move above is applied by the coming physics step.
    const platform::Vector3 offset = position - m_Position;
    if (glm::dot(offset, offset) > kReachedSquaredDistance) return;
    m_EndMove.Invoke();
    ChangeIsFreezed(false);
    m_FreeOnReached = false;
    m_Rigidbody->SetVelocity(platform::Vector3(0.0f));
}

void Part::Stop() {
    m_Position = Position();
    m_Way.clear();
    m_EnableMove = false;
    UpdateKinematic();
    ChangeIsFreezed(false);
    m_Rigidbody->SetVelocity(platform::Vector3(0.0f));
}

platform::Vector3 Part::bindPosition() const { return bindTransform->position(); }

platform::Vector3 Part::positionRelatedToBody() const { return m_OriginInBody->position(); }

void Part::ChangeIsFreezed(bool isActive) {
    m_IsFreezed = isActive;
    m_Position = Position();
    m_Way.clear();
    UpdateKinematic();
}

void Part::ChangeEnableMove(bool isActive) {
    m_EnableMove = isActive;
    UpdateKinematic();
}

void Part::UpdateKinematic() {
    FindRigidbody();  // the creature may be initialised before this part has woken
    m_Rigidbody->SetIsKinematic(EnableKinematic());
}

bool Part::CheckCanUpdate() const { return !Live || !m_Rigidbody->isKinematic(); }

}  // namespace Main::Control

