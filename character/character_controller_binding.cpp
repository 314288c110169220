/*
 * Awake makes one controller, and OnEnable and OnDisable attach that same reference to the input
 * events and detach it again. The two lists of events have to match.
 */
#include "character/character_controller_binding.h"

#include "character/character_mover.h"
#include "framework/di/di_container.h"
#include "input/input_events.h"
#include "platform/content/type_builder.h"

namespace Main::Control {

void CharacterControllerBinding::Reflect(platform::TypeBuilder<CharacterControllerBinding>& type) {
    type.Field("_characterRoot", &CharacterControllerBinding::_characterRoot);
}

void CharacterControllerBinding::Awake() {
    // Held as IMainCharacter, so the controller is built on the interface and not on the concrete
    // mover.
    platform::Ref<IMainCharacter> mover = _characterRoot->CharacterMover();
    m_Controller = platform::MakeShared<Controller>(mover);
    Engine::DI::DIContainer::RegisterAsSingle<IController>(m_Controller);
}

void CharacterControllerBinding::OnEnable() {
    // The controller exists only once Awake has run; before that there is nothing to subscribe.
    if (!m_Controller) return;
    Input::InputEvents::BeginDrag.Subscribe(m_Controller);
    Input::InputEvents::Drag.Subscribe(m_Controller);
    Input::InputEvents::EndDrag.Subscribe(m_Controller);
    Input::InputEvents::Click.Subscribe(m_Controller);
}

void CharacterControllerBinding::OnDisable() {
    if (!m_Controller) return;
    // An event subscribed in OnEnable but left out here would keep reaching the controller of a
    // disabled binding.
    Input::InputEvents::BeginDrag.Unsubscribe(m_Controller);
    Input::InputEvents::Drag.Unsubscribe(m_Controller);
    Input::InputEvents::EndDrag.Unsubscribe(m_Controller);
    Input::InputEvents::Click.Unsubscribe(m_Controller);
}

}  // namespace Main::Control

