/*
 * Publishes Invoke as an operation in one place; derived actions name this base when reflecting.
 */
#include "inspector_programming/component_action.h"

#include "platform/content/type_builder.h"

namespace InspectorProgramming {

void ComponentAction::Reflect(platform::TypeBuilder<ComponentAction>& type) {
    type.Operation("Invoke", &ComponentAction::Invoke);
}

}  // namespace InspectorProgramming
