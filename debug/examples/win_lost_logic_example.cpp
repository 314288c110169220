/*
 * Checks the cube's distance to two points each frame and issues the win or lose command through
 * the container.
 */
#include "debug/examples/win_lost_logic_example.h"

#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "levels/game_manager.h"
#include "platform/content/type_builder.h"
#include "platform/scene/transform.h"

namespace Examples {

void WinLostLogicExample::Reflect(platform::TypeBuilder<WinLostLogicExample>& type) {
    type.Field("_cube", &WinLostLogicExample::_cube)
        .Field("_winPoint", &WinLostLogicExample::_winPoint)
        .Field("_lostPoint", &WinLostLogicExample::_lostPoint);
}

void WinLostLogicExample::Update() {
    // Also stops the checks once the level has ended, so a cube resting near a point does not
    // repeat the command every frame.
    if (!GameManager::isPlaying()) return;
    const platform::Vector3 cube = _cube->position();
    // The comparison is strict, so a cube at exactly kReach does not count.
    if (glm::distance(cube, _winPoint->position()) < kReach)
        Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted();
    else if (glm::distance(cube, _lostPoint->position()) < kReach)
        Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed();
}

}  // namespace Examples
