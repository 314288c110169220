/*
 * Lets a chain start, win or lose the level, with one command interface behind each action. The
 * command is looked up on every call and not kept, so a command registered later is the one used.
 */
#include "inspector_programming/level_actions.h"

#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "platform/content/type_builder.h"

namespace InspectorProgramming {

using Engine::DI::DIContainer;

// Naming the base brings in its operation; the action adds no fields.
void ActionStarted::Reflect(platform::TypeBuilder<ActionStarted>& type) { type.Base<ComponentAction>(); }
void ActionStarted::Invoke() { DIContainer::GetAsSingle<Engine::IMakeStarted>()->MakeStarted(); }

void ActionCompleted::Reflect(platform::TypeBuilder<ActionCompleted>& type) { type.Base<ComponentAction>(); }
void ActionCompleted::Invoke() { DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted(); }

void ActionFailed::Reflect(platform::TypeBuilder<ActionFailed>& type) { type.Base<ComponentAction>(); }
void ActionFailed::Invoke() { DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed(); }

}  // namespace InspectorProgramming
