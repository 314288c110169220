/*
 * Exposes one operation that passes a button press to the level's start command.
 */
#include "debug/examples/start_game.h"

#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "platform/content/type_builder.h"

namespace Examples {

void StartGame::Reflect(platform::TypeBuilder<StartGame>& type) { type.Operation("MakeStarted", &StartGame::MakeStarted); }

// The result is used untested, so IMakeStarted must be bound before the press.
void StartGame::MakeStarted() { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeStarted>()->MakeStarted(); }

}  // namespace Examples
