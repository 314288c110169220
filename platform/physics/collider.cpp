#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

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

namespace {

// The pose physics places the collider's shape at now (false while it is not in a world).
bool ShapePose(const ColliderLink& link, btTransform& pose) {
    if (link.object) {
        pose = link.object->getWorldTransform();
        return true;
    }
    if (link.body && link.body->Link().body) {
        pose = link.body->Link().body->getWorldTransform() * link.local;
        return true;
    }
    return false;
}

}  // namespace

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (m_Link->scene) m_Link->scene->Sync();
    return SimulatedClosestPoint(position);
}

bool Collider::IsSimulated() const {
    btTransform pose;
    return m_Link->scene && m_Link->shape && ShapePose(*m_Link, pose);
}

Vector3 Collider::SimulatedClosestPoint(const Vector3& position) const {
    if (!m_Link->scene) return position;
    btTransform pose;
    if (!m_Link->shape || !ShapePose(*m_Link, pose)) return position;
    if (!m_Link->shape->isConvex()) {
        // Not a shape the distance solver takes: the nearest point of its bounds.
        btVector3 low, high;
        m_Link->shape->getAabb(pose, low, high);
        return glm::clamp(position, FromBullet(low), FromBullet(high));
    }
    // The distance between the shape and a sphere of no size at the point, margins included (a box's rounded
    // margin is part of what collides).
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector detector(static_cast<const btConvexShape*>(m_Link->shape.get()), &point, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = pose;
    input.m_transformB = btTransform(btQuaternion::getIdentity(), ToBullet(position));
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult || result.m_distance <= 0) return position;
    // The collector holds the point on the sphere (B) and the normal from A toward B.
    return FromBullet(result.m_pointInWorld + result.m_normalOnBInWorld * result.m_distance);
}

void Collider::GetWorldBounds(Vector3& minimum, Vector3& maximum) const {
    if (m_Link->scene) m_Link->scene->Sync();
    GetSimulatedWorldBounds(minimum, maximum);
}

void Collider::GetSimulatedWorldBounds(Vector3& minimum, Vector3& maximum) const {
    minimum = maximum = transform().position();
    if (!m_Link->scene || !m_Link->shape) return;
    btTransform pose;
    if (!ShapePose(*m_Link, pose)) return;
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

