/*
 * Takes the place of a game manager by filling the empty win and loss slots of the container. The
 * first outcome to arrive goes through Finish, which raises m_Finished and switches the input off,
 * and is then recorded; the flag turns later ones away.
 */
#include "levels/playground_outcome.h"

#include <string>

#include "character/i_controller.h"
#include "framework/di/di_container.h"
#include "input/controller_inputs.h"
#include "levels/run_outcome.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace Main::Levels {

using Engine::DI::DIContainer;

void PlaygroundOutcome::Reflect(platform::TypeBuilder<PlaygroundOutcome>&) {}

void PlaygroundOutcome::TakeEmptySlots() {
    // The slots are tested one by one: a scene that has its own IMakeFailed keeps it, and this
    // object then takes wins alone.
    if (DIContainer::GetAsSingle<Engine::IMakeFailed>().IsGone())
        DIContainer::RegisterAsSingle<Engine::IMakeFailed>(Self<Engine::IMakeFailed>());
    if (DIContainer::GetAsSingle<Engine::IMakeCompleted>().IsGone())
        DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(Self<Engine::IMakeCompleted>());
}

void PlaygroundOutcome::Finish(const char* what) {
    m_Finished = true;
    // This is a static switch shared beyond this object, and nothing in this class turns it on
    // again.
    Input::ControllerInputs::s_EnableInputs = false;
    platform::log::Warning("'" + gameObject().Name() + "': " + what +
                           " with no game manager in this scene; the run records it and nothing else follows");
}

void PlaygroundOutcome::MakeFailed() {
    if (m_Finished) return;
    Finish("the creature was lost");
    RunOutcome::Record(RunOutcome::Lost);
}

void PlaygroundOutcome::MakeCompleted() {
    // One flag serves both outcomes, so a creature that passes the door after a loss does not turn
    // the loss into a win.
    if (m_Finished) return;
    // As in the game: the controller lets go for good, so the finish walk is not disturbed.
    if (auto controller = DIContainer::GetAsSingle<Control::IController>()) controller->Fail();
    Finish("the level was won");
    RunOutcome::Record(RunOutcome::Won);
}

}  // namespace Main::Levels
