/*
 * Decides once, in Start, whether the ads manager needs the simulator, and if so builds it from
 * the loaded settings and hands it over.
 */
#include "debug/examples/examples_ads_simulator.h"

#include <memory>

#include "apps/ads_manager.h"
#include "apps/ads_simulator.h"
#include "apps/apps_integration.h"
#include "apps/apps_settings.h"
#include "platform/content/asset_database.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Examples {

void ExamplesAdsSimulator::Reflect(platform::TypeBuilder<ExamplesAdsSimulator>&) {}

void ExamplesAdsSimulator::Start() {
    // The start-up of the ads layer has run by the first frame; a layer with ads keeps its own provider.
    const auto settings = platform::Resources::Load<apps::AppsSettings>(apps::AppsIntegration::appSettingsName);
    // The settings are tested first because the second test reads through them. Integrated ads or
    // a manager that is already initialized also end the method here, so an existing provider is
    // not replaced.
    if (!settings || settings->integrateADS || apps::ADSManager::isInited()) return;
    const apps::ADSInfo& info = settings->adsInfo;
    // The settings' flags are passed on, so the simulator is told which ad kinds are in use.
    auto simulator = std::make_shared<apps::ADSSimulator>(settings->androidKey, info.useBanner, info.useInterstitial,
                                                          info.useRewardedVideo);
    apps::ADSManager::Initialize(platform::Ref<apps::IADS>(simulator), true, info.showInterstitialEvery);
    platform::log::Info("Examples: ads are off in AppsSettings, so the simulator shows them for this run");
}

}  // namespace Examples
