#pragma once
// LevelsManager: when the main scene starts, picks the level to play from the progress and places a copy of its
// template under `_levelsContents`. In testing mode a level already in the scene is played instead, if any.
//
// Content (the main scene; the injector must run first, so the progress and the list are registered):
//   {"type": "LevelsManager", "_levelsContents": {"id": "levels"}}
#include "framework/di/i_dependency.h"
#include "levels/i_levels_data.h"
#include "levels/i_levels_group.h"
#include "levels/i_levels_manager.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace Main::Levels {

class LevelsManager : public platform::Component, public ILevelsManager, public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<LevelsManager>& type);

    void Inject() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool isLevelLoaded() const override { return m_IsLevelLoaded; }
    int totalLevels() override;
    platform::Ref<Level> level() const override { return m_Level; }
    platform::Ref<LevelInfoSO> levelInfo() const override;

private:
    void InitializeLevel();
    platform::Ref<Level> MakeInstantiate();
    void DefineCurrentLevel(platform::Ref<Level> chosen);
    // A replay names its level by template; the same template is played wherever the list now holds it.
    void FollowReplayedLevel();

    platform::Ref<platform::Transform> _levelsContents;
    platform::Ref<ILevelsData> m_LevelData;
    platform::Ref<ILevelsGroup> m_LevelContainer;
    platform::Ref<Level> m_Level;
    bool m_IsLevelLoaded = false;
};

}  // namespace Main::Levels
