/*
 * Plays the game flow's part by registering one component as the three level commands and as the
 * levels data. Each command starts the matching level state, and m_Finished lets through just the
 * first ending. The level number is read and changed through Level(), which keeps it in an engine
 * service instead of in the component.
 */
#include "screens/preview/screens_preview.h"

#include <algorithm>
#include <optional>

#include "framework/di/di_container.h"
#include "levels/game_scenes.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

namespace Main::UI {
namespace {

// The preview's level for the engine's run (first taken from the first preview's authored value).
struct PreviewProgress {
    // Empty until Level() is first called.
    std::optional<int> level;
};

}  // namespace

void ScreensPreview::Reflect(platform::TypeBuilder<ScreensPreview>& type) {
    type.Field("_level", &ScreensPreview::_level)
        .Operation("Win", &ScreensPreview::Win)
        .Operation("Lose", &ScreensPreview::Lose)
        .Operation("NextLevelNumber", &ScreensPreview::NextLevelNumber)
        .Operation("PreviousLevelNumber", &ScreensPreview::PreviousLevelNumber);
}

int& ScreensPreview::Level() const {
    auto& progress = platform::Engine::Current().Service<PreviewProgress>();
    // An authored 0 or -3 becomes 1; once the number is set, `_level` is no longer read.
    if (!progress.level) progress.level = std::max(1, _level);
    return *progress.level;
}

void ScreensPreview::Inject() {
    using Engine::DI::DIContainer;
    DIContainer::RegisterAsSingle<Engine::IMakeStarted>(Self<Engine::IMakeStarted>());
    DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(Self<Engine::IMakeCompleted>());
    DIContainer::RegisterAsSingle<Engine::IMakeFailed>(Self<Engine::IMakeFailed>());
    DIContainer::RegisterAsSingle<Levels::ILevelsData>(Self<Levels::ILevelsData>());
}

void ScreensPreview::MakeStarted() { m_Started.Start(); }

void ScreensPreview::MakeCompleted() {
    if (m_Finished) return;
    m_Finished = true;
    // Advanced before the completed state starts, so code run by that state already reads the next
    // number.
    LevelCompleted();
    m_Completed.Start();
}

void ScreensPreview::MakeFailed() {
    if (m_Finished) return;
    m_Finished = true;
    m_Failed.Start();
}

int ScreensPreview::playerLevel() const { return Level(); }

void ScreensPreview::LevelCompleted() { ++Level(); }

void ScreensPreview::NextLevelNumber() {
    ++Level();
    GameScenes::ReloadScene(false);
}

void ScreensPreview::PreviousLevelNumber() {
    // Stops at 1: 2 goes to 1 and 1 stays, with a reload either way.
    Level() = std::max(1, Level() - 1);
    GameScenes::ReloadScene(false);
}

}  // namespace Main::UI
