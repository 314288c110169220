/*
 * Describes to content an action that adds nothing to its base.
 */
#include "inspector_programming/on_input_executor.h"

#include "platform/content/type_builder.h"

namespace InspectorProgramming {

void OnInputExecutor::Reflect(platform::TypeBuilder<OnInputExecutor>& type) { type.Base<ComponentAction>(); }

}  // namespace InspectorProgramming
