/*
 * Switches a limb's listed objects off or on as a set; both operations are registered by name so
 * content can call them, and entries without an object are skipped.
 */
#include "character/leg_visual.h"

#include "platform/content/type_builder.h"

namespace Main::Control {

void LegVisual::Reflect(platform::TypeBuilder<LegVisual>& type) {
    type.Field("_objects", &LegVisual::_objects)
        .Operation("Disable", &LegVisual::Disable)
        .Operation("Enabled", &LegVisual::Enabled);
}

void LegVisual::Disable() {
    for (const auto& object : _objects)
        if (object) object->SetActive(false);
}

void LegVisual::Enabled() {
    for (const auto& object : _objects)
        if (object) object->SetActive(true);
}

}  // namespace Main::Control

