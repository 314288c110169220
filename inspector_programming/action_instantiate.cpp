/*
 * Copies a template into the scene at a freshly drawn spot. Invoke checks the template, then takes
 * the position from DrawPosition, which adds a random offset chosen by shape to the starting
 * point. BrokenLink tests the same condition as Invoke, so the failure can be reported before the
 * action runs.
 */
#include "inspector_programming/action_instantiate.h"

#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/core/random.h"
#include "platform/scene/transform.h"

namespace InspectorProgramming {

void ActionInstantiate::Reflect(platform::TypeBuilder<ActionInstantiate>& type) {
    type.Base<ComponentAction>()
        .Field("positionType", &ActionInstantiate::positionType)
        .Field("objectInstantiated", &ActionInstantiate::objectInstantiated)
        .Field("parent", &ActionInstantiate::parent)
        .Field("point", &ActionInstantiate::point)
        .Field("randomRadio", &ActionInstantiate::randomRadio);
}

// Centres the draw on zero, then scales it: with value 3, draws of 0, 0.5 and 1 give -3, 0 and 3.
float ActionInstantiate::RandomParabola(float value) { return (platform::Random::Value() - 0.5f) * 2.0f * value; }

platform::Vector3 ActionInstantiate::DrawPosition() const {
    platform::Vector3 position = point ? point->position() : platform::Vector3(0.0f);
    const float r = randomRadio;
    switch (positionType) {
        case PositionType::OnPlace: break;
        case PositionType::OnCircle: {
            const platform::Vector2 disc = platform::Random::InsideUnitCircle();
            // The disc's second coordinate goes to z: with r = 3, (0.5, -0.2) moves the spot by
            // (1.5, 0, -0.6).
            position += platform::Vector3(disc.x * r, 0.0f, disc.y * r);
            break;
        }
        case PositionType::OnSphere: position += platform::Random::InsideUnitSphere() * r; break;
        case PositionType::OnSquare:
            // Separate draws per axis fill the whole square, side 2r; one shared draw would give
            // only its diagonal.
            position.x += RandomParabola(r);
            position.z += RandomParabola(r);
            break;
        case PositionType::OnCube:
            position.x += RandomParabola(r);
            position.y += RandomParabola(r);
            position.z += RandomParabola(r);
            break;
    }
    return position;
}

void ActionInstantiate::Invoke() {
    if (!objectInstantiated)
        throw platform::ArgumentNullException("ActionInstantiate on '" + gameObject().Name() +
                                              "' has no objectInstantiated: there is nothing to copy.");
    // The quaternion takes w first, so these values mean no rotation.
    platform::Instantiate(*objectInstantiated.Source(), DrawPosition(), platform::Quaternion(1, 0, 0, 0),
                          parent.Get());
}

std::string ActionInstantiate::BrokenLink() const {
    if (!objectInstantiated) return "has no objectInstantiated, so there is nothing to copy";
    return {};
}

}  // namespace InspectorProgramming
