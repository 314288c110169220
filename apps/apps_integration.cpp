/*
 * Builds the layer's parts from the settings, registers them with ADSManager and EventsLogger, and
 * keeps a Ref to each in _applications. AutoInitialize and the plain Initialize load the settings
 * and hand them to the full Initialize, which does the work. Once that has succeeded, further
 * calls do nothing until EndRun clears the static state.
 */
#include "apps/apps_integration.h"

#include "apps/ads_debugger.h"
#include "apps/ads_manager.h"
#include "apps/ads_simulator.h"
#include "apps/analytics_sdk_events.h"
#include "apps/events_debug.h"
#include "apps/events_logger.h"
#include "apps/layer_run.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace apps {

std::vector<platform::Ref<IApplication>> AppsIntegration::_applications;
bool AppsIntegration::_isInited = false;

bool AppsIntegration::isInited() { return _isInited; }

const std::vector<platform::Ref<IApplication>>& AppsIntegration::applications() { return _applications; }

platform::Ref<AppsSettings> AppsIntegration::LoadSettings() {
    auto settings = platform::Resources::Load<AppsSettings>(appSettingsName);
    // An asset that exists but does not load as AppsSettings is an error here; a name with no
    // asset returns null, and the caller decides what that means.
    if (!settings && platform::AssetDatabase::Current().HasAsset(appSettingsName))
        throw platform::ContentError(std::string("the resource \"") + appSettingsName +
                                     "\" is not of type AppsSettings: expected \"type\": \"AppsSettings\"");
    return settings;
}

void AppsIntegration::AutoInitialize() {
    auto settings = LoadSettings();
    // Checked here because autoInitialize is read on the next line, before Initialize makes its
    // own check.
    if (!settings) throw platform::NullReferenceException("AppsSettings not found in resource folder!");
    if (settings->autoInitialize) Initialize(settings);
}

void AppsIntegration::Initialize() { Initialize(LoadSettings()); }

std::shared_ptr<IADS> AppsIntegration::MakeProvider(const AppsSettings& settings) {
    // The desktop build uses the Android key; iosKey is carried for an iOS build.
    switch (settings.showADSType) {
        case ShowADSType::Simulator:
            return std::make_shared<ADSSimulator>(settings.androidKey, settings.adsInfo.useBanner,
                                                  settings.adsInfo.useInterstitial, settings.adsInfo.useRewardedVideo);
        case ShowADSType::Debug: return std::make_shared<ADSDebugger>(settings.androidKey);
        case ShowADSType::Non: break;
    }
    // Validate objects to the kind only while integrateADS is true. A direct call with it false
    // can get past this line, and the throw below then ends the function.
    settings.Validate();  // names the field
    throw platform::ContentError("AppsSettings: showADSType: expected Simulator or Debug");
}

void AppsIntegration::Initialize(platform::Ref<AppsSettings> settings) {
    if (_isInited) return;
    if (!settings) throw platform::NullReferenceException("AppsSettings not found in resource folder!");
    // Comes before any part is made, so settings that fail the check leave nothing registered.
    settings->Validate();
    LayerRun::TieToCurrentEngine();

    if (settings->integrateADS) {
        std::shared_ptr<IADS> provider = MakeProvider(*settings);
        ADSManager::Initialize(platform::Ref<IADS>(provider), true, settings->adsInfo.showInterstitialEvery);
        _applications.emplace_back(std::shared_ptr<IApplication>(provider));
    }
    if (settings->integrateAnalyticsSdk) {
        platform::analytics::AnalyticsOptions options;
        // Validate has already held this size between kLeastAnalyticsFileBytes and
        // kMostAnalyticsFileBytes before the cast to unsigned.
        options.maximumFileBytes = static_cast<std::uint64_t>(settings->analyticsFileMaxBytes);
        options.keptFiles = settings->analyticsKeptFiles;
        auto logger = std::make_shared<AnalyticsSdkEvents>(settings->adNetworkName, options);
        EventsLogger::AddEvent(platform::Ref<IEvent>(logger));
        _applications.emplace_back(std::shared_ptr<IApplication>(logger));
    }
    if (settings->debugMode) {
        auto logger = std::make_shared<EventsDebug>();
        EventsLogger::AddEvent(platform::Ref<IEvent>(logger));
        _applications.emplace_back(std::shared_ptr<IApplication>(logger));
    }
    platform::log::Info("The apps is initialized...");
    // Set last, so isInited() stays false while the parts are still being added.
    _isInited = true;
}

// Resets the flag along with the list, so that the next run can start the layer again.
void AppsIntegration::EndRun() {
    _applications.clear();
    _isInited = false;
}

}  // namespace apps
