/*
 * Carries a level from start to win or loss: flags first, then the progress event, the recorded
 * outcome, the stored progress and the state switch. MakeStarted fetches m_LevelData, which both
 * endings need, and the static flags let whichever ending comes first shut out the other.
 */
#include "levels/game_manager.h"

#include "apps/ads_manager.h"
#include "apps/progress_events.h"
#include "character/i_controller.h"
#include "framework/di/di_container.h"
#include "input/controller_inputs.h"
#include "levels/run_outcome.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

using Engine::DI::DIContainer;

void GameManager::Reflect(platform::TypeBuilder<GameManager>&) {}

void GameManager::Inject() {
    DIContainer::RegisterAsSingle<Engine::IMakeStarted>(Self<Engine::IMakeStarted>());
    DIContainer::RegisterAsSingle<Engine::IMakeFailed>(Self<Engine::IMakeFailed>());
    DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(Self<Engine::IMakeCompleted>());
}

void GameManager::OnInitialize() {
    // The flags are static and outlive the manager, so without this reset a finished level would
    // leave the next one finished too.
    s_IsStarted = false;
    s_IsCompleted = false;
    s_IsFailed = false;
    apps::ADSManager::DisplayBanner();
}

void GameManager::MakeStarted() {
    m_LevelData = DIContainer::GetAsSingle<Main::Levels::ILevelsData>();
    s_IsStarted = true;
    apps::ProgressEvents::OnLevelStarted(m_LevelData->playerLevel());
    SwitchToStatue(_startStatue);
}

void GameManager::RequireStarted() const {
    if (m_LevelData.IsGone())
        throw platform::NullReferenceException("m_LevelData has null value, maybe the game didn't started");
}

void GameManager::MakeFailed() {
    RequireStarted();
    // Either flag stops the call, so a loss after a win is ignored as well.
    if (isFinished()) return;
    s_IsFailed = true;
    Input::ControllerInputs::s_EnableInputs = false;
    apps::ProgressEvents::OnLevelFieled(m_LevelData->playerLevel());
    Main::Levels::RunOutcome::Record(Main::Levels::RunOutcome::Lost);
    m_LevelData->LevelFailed();
    SwitchToStatue(_failedStatue);
}

void GameManager::MakeCompleted() {
    RequireStarted();
    if (isFinished()) return;
    // Raised before the calls below, so a win or loss triggered from inside them returns at the
    // check above.
    s_IsCompleted = true;
    DIContainer::GetAsSingle<Main::Control::IController>()->Fail();
    Input::ControllerInputs::s_EnableInputs = false;
    // Sent before LevelCompleted advances the progress, so winning level 5 reports 5 and not 6.
    apps::ProgressEvents::OnLevelCompleted(m_LevelData->playerLevel());
    Main::Levels::RunOutcome::Record(Main::Levels::RunOutcome::Won);
    m_LevelData->LevelCompleted();
    SwitchToStatue(_completedStatue);
}
