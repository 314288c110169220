/*
 * Answers whether a touch is on a limb, and refuses cuts with a logged error.
 */
#include "character/leg.h"

#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Main::Control {

void Leg::Reflect(platform::TypeBuilder<Leg>& type) { type.Base<Part>(); }

bool Leg::IsCasted(platform::Vector3 raycastPoint) const {
    const platform::Vector3 offset = Position() - raycastPoint;
    // Exactly 2 units away still counts: 4 <= 4.
    return glm::dot(offset, offset) <= SqrRadius;
}

bool Leg::Cut(platform::Vector3, platform::Vector3) {
    platform::log::Error("Not Implemented Exception");
    return false;
}

}  // namespace Main::Control

