#include "inspector_programming/action_force.h"

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/random.h"

namespace InspectorProgramming {

void ActionForce::Reflect(platform::TypeBuilder<ActionForce>& type) {
    type.Base<ComponentAction>()
        .Field("rigid", &ActionForce::rigid)
        .Field("forceMode", &ActionForce::forceMode)
        .Field("randomForce", &ActionForce::randomForce)
        .Field("minRange", &ActionForce::minRange)
        .Field("maxRange", &ActionForce::maxRange)
        .Field("forceMultiply", &ActionForce::forceMultiply)
        .Field("direction", &ActionForce::direction);
}

void ActionForce::Awake() {
    // Never set (not merely gone): the default is the body on the action's own object.
    if (!rigid.HeldAddress()) rigid = GetComponent<platform::Rigidbody>();
}

void ActionForce::Invoke() {
    platform::Rigidbody* body = rigid.Get();
    if (!body) throw platform::NullReferenceException("_rigidbody has a null value!...");
    if (randomForce) {
        platform::Vector3 force;
        force.x = platform::Random::Range(minRange.x, maxRange.x);
        force.y = platform::Random::Range(minRange.y, maxRange.y);
        force.z = platform::Random::Range(minRange.z, maxRange.z);
        body->AddForce(force * forceMultiply, forceMode);
    } else {
        body->AddForce(direction * forceMultiply, platform::ForceMode::Force);
    }
}

std::string ActionForce::BrokenLink() const {
    // Content is checked before the action wakes, so an empty field still stands for the object's own body.
    if (rigid || (!rigid.HeldAddress() && GetComponent<platform::Rigidbody>())) return {};
    return "has no rigid body to push (none is named and its object has none)";
}

}  // namespace InspectorProgramming
