/*
 * Polls the pointer every frame and, on a press, casts a ray from the main camera and logs the
 * result.
 */
#include "debug/examples/physics_example.h"

#include "input/controller_inputs.h"
#include "input/raycast_hits.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/input/pointer.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

namespace Examples {

void PhysicsExample::Reflect(platform::TypeBuilder<PhysicsExample>&) {}

void PhysicsExample::Update() {
    // Returning first means no ray is cast on frames without a press.
    if (!Input::ControllerInputs::OnMouse(Input::MouseStatue::Down)) return;
    const auto hit = Physic::RaycastHits::GetColliderHitedRaycast<platform::BoxCollider>(platform::Camera::main(),
                                                                                         platform::Pointer::Position());
    // An empty hit is a normal result, so it is tested before its object's name is read.
    platform::log::Info("Hit: " + (hit ? hit->gameObject().Name() : std::string("none")));
}

}  // namespace Examples
