#include "platform/physics/collider.h"

#include "platform/content/type_registry.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Collider::Collider() : m_Link(std::make_unique<ColliderLink>()) {}

Collider::~Collider() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    // Fields are read before the collider joins a world (content loads before objects wake).
    type.Field("isTrigger", &Collider::m_IsTrigger).Field("center", &Collider::m_Center);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    if (m_Link->scene) m_Link->scene->ColliderChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (m_Center == center) return;
    m_Center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (m_Link->scene) m_Link->scene->ColliderChanged(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const { return Ref<Rigidbody>(m_Link->body); }

void Collider::GetWorldBounds(Vector3& minimum, Vector3& maximum) const {
    minimum = maximum = transform().position();
    if (!m_Link->scene) return;
    m_Link->scene->Sync();
    if (!m_Link->shape) return;
    btTransform pose;
    if (m_Link->object) {
        pose = m_Link->object->getWorldTransform();
    } else if (m_Link->body && m_Link->body->Link().body) {
        pose = m_Link->body->Link().body->getWorldTransform() * m_Link->local;
    } else {
        return;
    }
    btVector3 low, high;
    m_Link->shape->getAabb(pose, low, high);
    minimum = FromBullet(low);
    maximum = FromBullet(high);
}

void Collider::OnEnable() { PhysicsScene::Of(*this).Add(*this); }

void Collider::OnDisable() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Collider::OnDestroy() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

}  // namespace platform

