#pragma once
// Level: the root of every level template. When it wakes it sets up the exit door, makes the player's
// controller for its creature and registers it as the single IController, and switches the camera to the
// level's player view; while enabled the controller hears the touch input. When the creature passes the open
// door it starts the finish walk and the camera release and reports the win (IMakeCompleted), which the game
// manager decides on.
//
// A scene that is not one of the game's levels (the sandbox, the showcase rooms, tests) puts a Level on an
// object of its own to give its creature a player. Such a room may have no exit door: it is then never won, and
// nothing complains. In a scene without a game manager the level adds a PlaygroundOutcome, so a loss (or a win)
// is recorded with one warning line instead of failing. The game's level list requires a door in each of its
// templates (content validation checks it).
//
// Content, at the root of a level template (the door, the finish walk and the camera release default to the
// first of each among the level's children):
//   {"type": "Level", "_levelInfo": {"asset": "LevelInfo01"}, "_characterRoot": {"id": "creature"},
//    "m_CamerasManager": {"asset": "VirtualCamerasManager"},
//    "m_PlayerView": {"m_Tag": "Player", "m_VirtualCamera": {"id": "playerRig"}}}
#include "cameras/camera_view.h"
#include "cameras/virtual_cameras_manager.h"
#include "character/action_event.h"
#include "character/character_root.h"
#include "character/i_controller.h"
#include "character/wine_move.h"
#include "level_objects/door.h"
#include "levels/i_level.h"
#include "levels/i_levels_manager.h"
#include "levels/level_info_so.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

class CameraTargetControl;

namespace Main::Levels {

class Level : public platform::Component, public ILevel {
public:
    static void Reflect(platform::TypeBuilder<Level>& type);

    platform::Ref<LevelInfoSO> levelInfo() const override { return _levelInfo; }
    // Remembers the manager that set the level up.
    virtual void Initialize(platform::Ref<ILevelsManager> manager) { m_LevelsManager = std::move(manager); }
    platform::Ref<ILevelsManager> levelsManager() const { return m_LevelsManager; }
    const platform::Ref<Control::CharacterRoot>& characterRoot() const { return _characterRoot; }
    // The exit door the level listens to (set when it woke); gone in a room without one.
    const platform::Ref<Control::Door>& door() const { return _door; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The controller made when the level woke.
    platform::Ref<Control::IController> m_Controller;

private:
    void FindChildrenParts();
    void OnPlayerCrossedDoor();
    void TryStartWinMove();

    platform::Ref<LevelInfoSO> _levelInfo;
    platform::Ref<Control::CharacterRoot> _characterRoot;
    platform::Ref<CameraTargetControl> _cameraTargetControl;
    platform::Ref<Control::Door> _door;
    platform::Ref<Control::WineMove> _wineMove;
    bool _useWinMove = true;
    platform::Ref<Engine::Camera::VirtualCamerasManager> m_CamerasManager;
    platform::Ref<Engine::Camera::CameraView> m_PlayerView;

    platform::Ref<ILevelsManager> m_LevelsManager;
    Control::EventToken m_DoorToken = 0;
};

}  // namespace Main::Levels
