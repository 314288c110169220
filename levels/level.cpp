/*
 * Wires a level together and reports its win. Awake finds the parts, listens to the door, makes
 * sure the outcome commands exist and builds the controller; OnEnable and OnDisable connect that
 * controller to the input events and disconnect it. A door crossing runs the optional win move,
 * resets the camera control and then asks for completion.
 */
#include "levels/level.h"

#include "cameras/camera_target_control.h"
#include "character/character_mover.h"
#include "character/controller.h"
#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "input/input_events.h"
#include "levels/playground_outcome.h"
#include "platform/content/type_builder.h"
#include "platform/scene/game_object.h"

namespace Main::Levels {

using Engine::DI::DIContainer;

void Level::Reflect(platform::TypeBuilder<Level>& type) {
    type.Field("_levelInfo", &Level::_levelInfo)
        .Field("_characterRoot", &Level::_characterRoot)
        .Field("_cameraTargetControl", &Level::_cameraTargetControl)
        .Field("_door", &Level::_door)
        .Field("_wineMove", &Level::_wineMove)
        .Field("_useWinMove", &Level::_useWinMove)
        .Field("m_CamerasManager", &Level::m_CamerasManager)
        .Field("m_PlayerView", &Level::m_PlayerView);
}

void Level::FindChildrenParts() {
    // Only empty references are searched for, so a part set in content takes precedence over one
    // found among the children.
    if (_door.IsGone()) _door = gameObject().GetComponentInChildren<Control::Door>(true);
    if (_wineMove.IsGone()) _wineMove = gameObject().GetComponentInChildren<Control::WineMove>(true);
    if (_cameraTargetControl.IsGone())
        _cameraTargetControl = gameObject().GetComponentInChildren<CameraTargetControl>(true);
}

void Level::Awake() {
    FindChildrenParts();
    // A room without an exit door (a playground) is never won; everything else works as in a level.
    if (!_door.IsGone()) {
        _door->Tune();
        m_DoorToken = _door->PlayerCrossedDoor.Subscribe([this] { OnPlayerCrossedDoor(); });
    }
    // Without a game manager (a scene of its own, not the game's) the outcomes still have somewhere to go.
    if (DIContainer::GetAsSingle<Engine::IMakeFailed>().IsGone() ||
        DIContainer::GetAsSingle<Engine::IMakeCompleted>().IsGone())
        gameObject().AddComponent<PlaygroundOutcome>()->TakeEmptySlots();
    // FindChildrenParts has no fallback for _characterRoot, so content has to set it.
    platform::Ref<Control::IMainCharacter> mover = _characterRoot->CharacterMover();
    m_Controller = platform::MakeShared<Control::Controller>(mover);
    // GameManager::MakeCompleted fetches the controller through this registration.
    DIContainer::RegisterAsSingle<Control::IController>(m_Controller);
    if (!m_CamerasManager.IsGone() && !m_PlayerView.IsGone()) m_CamerasManager->AddCameraViewAndSwitch(m_PlayerView);
}

void Level::OnEnable() {
    // The controller is created in Awake; until then there is nothing to subscribe.
    if (m_Controller.IsGone()) return;
    Input::InputEvents::BeginDrag.Subscribe(m_Controller);
    Input::InputEvents::Drag.Subscribe(m_Controller);
    Input::InputEvents::EndDrag.Subscribe(m_Controller);
    Input::InputEvents::Click.Subscribe(m_Controller);
}

// Mirrors the four subscriptions in OnEnable. An event added there needs its counterpart here, or
// a disabled level would go on receiving it.
void Level::OnDisable() {
    if (m_Controller.IsGone()) return;
    Input::InputEvents::BeginDrag.Unsubscribe(m_Controller);
    Input::InputEvents::Drag.Unsubscribe(m_Controller);
    Input::InputEvents::EndDrag.Unsubscribe(m_Controller);
    Input::InputEvents::Click.Unsubscribe(m_Controller);
}

void Level::OnDestroy() {
    // The door callback holds a bare pointer to this level, so it has to be removed before the
    // level is gone. Token 0 means that Awake subscribed to no door.
    if (!_door.IsGone() && m_DoorToken != 0) _door->PlayerCrossedDoor.Unsubscribe(m_DoorToken);
}

void Level::TryStartWinMove() {
    // Having the part is not enough, since FindChildrenParts may fill it in unasked; _useWinMove
    // decides.
    if (!_wineMove.IsGone() && _useWinMove) _wineMove->StartMove(_characterRoot->Legs());
}

void Level::OnPlayerCrossedDoor() {
    TryStartWinMove();
    if (!_cameraTargetControl.IsGone()) _cameraTargetControl->Reset();
    // The command is looked up at the crossing, so it reaches whatever is registered by then. On a
    // repeated crossing GameManager ignores the second completion, but the win move and camera
    // reset above run again.
    DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted();
}

}  // namespace Main::Levels
