/*
 * Keeps a level number and passes it to the progress events, with each button also asking for an
 * interstitial. The number comes from the preferences when the component is enabled, and only a
 * win writes it back.
 */
#include "debug/examples/example_progress.h"

#include "apps/ads_manager.h"
#include "apps/progress_events.h"
#include "platform/content/type_builder.h"
#include "platform/save/preferences.h"

void ExampleProgress::Reflect(platform::TypeBuilder<ExampleProgress>& type) {
    type.Field("currentLevel", &ExampleProgress::currentLevel)
        .Operation("MakeStart", &ExampleProgress::MakeStart)
        .Operation("MakeWin", &ExampleProgress::MakeWin)
        .Operation("MakeLose", &ExampleProgress::MakeLose);
}

void ExampleProgress::OnEnable() { currentLevel = platform::Preferences::Current().GetInt(kLevelKey, 0); }

void ExampleProgress::MakeStart() {
    apps::ProgressEvents::OnLevelStarted(currentLevel);
    apps::ADSManager::AutoShowInterstitial("MakeStart");
}

void ExampleProgress::MakeWin() {
    // Reported before the number advances: at level 4, a win reports 4 and then stores 5.
    apps::ProgressEvents::OnLevelCompleted(currentLevel);
    apps::ADSManager::AutoShowInterstitial("MakeWin");
    currentLevel += 1;
    platform::Preferences::Current().SetInt(kLevelKey, currentLevel);
}

// The number stays as it is, so the next start reports the same level again.
void ExampleProgress::MakeLose() {
    apps::ProgressEvents::OnLevelFieled(currentLevel);
    apps::ADSManager::AutoShowInterstitial("MakeLose");
}
