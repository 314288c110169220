/*
 * Makes the executor and its actions known to content loading, each under the name given as a
 * string. The calls chain on one registration object, and ComponentAction has to come ahead of the
 * types that name it as their base in Reflect.
 */
#include "inspector_programming/inspector_programming_library.h"

#include "inspector_programming/action_destroy.h"
#include "inspector_programming/action_force.h"
#include "inspector_programming/action_instantiate.h"
#include "inspector_programming/component_action.h"
#include "inspector_programming/executor.h"
#include "inspector_programming/level_actions.h"
#include "inspector_programming/on_input_executor.h"
#include "inspector_programming/placeholder_actions.h"
#include "platform/content/registration.h"

namespace gripling {

// The strings are what a component's "type" key holds in content, so changing one breaks the files
// that use it; a new action needs its own entry here.
void RegisterInspectorProgrammingLibrary(platform::Registration& registration) {
    using namespace InspectorProgramming;
    registration.Type<ComponentAction>("ComponentAction")  // the base first: the actions take over its operation
        .Type<Executor>("Executor")
        .Type<ActionStarted>("ActionStarted")
        .Type<ActionCompleted>("ActionCompleted")
        .Type<ActionFailed>("ActionFailed")
        .Type<ActionDestroy>("ActionDestroy")
        .Type<ActionInstantiate>("ActionInstantiate")
        .Type<ActionForce>("ActionForce")
        .Type<ActionFollow>("ActionFollow")
        .Type<ActionMove>("ActionMove")
        .Type<ActionRotate>("ActionRotate")
        .Type<ActionTorque>("ActionTorque")
        .Type<OnInputExecutor>("OnInputExecutor");
}

}  // namespace gripling
