#pragma once
// AppsIntegration: the start-up of the ads and analytics layer from its settings asset "AppsSettings". The
// engine runs AutoInitialize once, after the first scene has loaded and its objects have woken.
//
// Initialize(settings), in this order (an error ends it; parts already added stay, and it is not marked started):
//  1. already started: nothing;  2. no settings: null-reference error "AppsSettings not found in resource folder!";
//  then the settings are checked (a ContentError names the field);
//  3. integrateADS: the provider chosen by showADSType (Simulator or Debug, made with androidKey) is bound to
//     ADSManager with automatic interstitials every adsInfo.showInterstitialEvery seconds;
//  4. integrateAnalyticsSdk: an AnalyticsSdkEvents logger (starts the analytics SDK) is added to EventsLogger;
//  5. debugMode: an EventsDebug logger is added (added last, it logs each event before the SDK gets it);
//  6. "The apps is initialized..." is logged.
#include <memory>
#include <string>
#include <vector>

#include "apps/apps_settings.h"
#include "apps/i_ads.h"
#include "apps/i_application.h"
#include "platform/core/ref.h"

namespace apps {

class AppsIntegration {
public:
    AppsIntegration() = delete;

    static constexpr const char* appSettingsName = "AppsSettings";

    // Loads the settings and starts the layer if their autoInitialize is set.
    static void AutoInitialize();
    // Loads the settings and starts the layer whatever their autoInitialize says.
    static void Initialize();
    static void Initialize(platform::Ref<AppsSettings> settings);

    static bool isInited();
    // Every part switched on, in the order it was added.
    static const std::vector<platform::Ref<IApplication>>& applications();

    // The provider the settings ask for (a ContentError for Non or an unknown kind).
    static std::shared_ptr<IADS> MakeProvider(const AppsSettings& settings);

private:
    friend class LayerRun;
    static platform::Ref<AppsSettings> LoadSettings();
    static void EndRun();

    static std::vector<platform::Ref<IApplication>> _applications;
    static bool _isInited;
};

}  // namespace apps
