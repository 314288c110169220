/*
 * Keeps a rigid body from staying close to another object: Start looks up the body, and LateUpdate
 * pushes it away while the distance is below minDistance.
 */
#include "level_objects/physics/distance_configurator.h"

#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/transform.h"

namespace Main::physics {

void DistanceConfigurator::Reflect(platform::TypeBuilder<DistanceConfigurator>& type) {
    type.Field("force", &DistanceConfigurator::force)
        .Field("minDistance", &DistanceConfigurator::minDistance)
        .Field("rolatedObject", &DistanceConfigurator::rolatedObject);
}

void DistanceConfigurator::Start() {
    m_Rigidbody = GetComponent<platform::Rigidbody>();
    if (!m_Rigidbody)
        platform::log::Warning("DistanceConfigurator on '" + gameObject().Name() +
                               "': the object has no Rigidbody to push; add one. Nothing is pushed.");
}

void DistanceConfigurator::LateUpdate() {
    platform::Rigidbody* body = m_Rigidbody.Get();
    const platform::Transform* related = rolatedObject.Get();
    if (!body || !related || force <= 0) return;
    const platform::Vector3 away = transform().position() - related->position();
    const float distance = glm::length(away);
    // At distance 0 there is no direction to push in, and the line below would divide by zero.
    if (distance >= minDistance || distance == 0) return;
    // Dividing by the distance keeps the strength constant: with force 4 and an offset of (3, 0,
    // 0), the push is (4, 0, 0), and it is the same at half that distance.
    body->AddForce(force * away / distance);
}

}  // namespace Main::physics
