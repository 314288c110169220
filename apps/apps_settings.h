#pragma once
// AppsSettings: the settings asset of the ads and analytics layer, loaded by name ("AppsSettings") from the
// content's resources at start-up. Content: {"type": "AppsSettings", "integrateADS": true, ...}; fields left
// out keep the defaults below. Enums are written by name ("Simulator", "BOTTOM") or number.
//
// Read at run time: autoInitialize, integrateADS, showADSType, adsInfo, androidKey (the desktop build's app key),
// integrateAnalyticsSdk, debugMode, adNetworkName and the two analytics file limits. The Facebook fields and
// iosKey are carried for other builds.
#include <cstdint>
#include <string>

#include "apps/ad_network.h"
#include "apps/ads_info.h"
#include "apps/show_ads_type.h"
#include "platform/content/data_asset.h"

namespace apps {

class AppsSettings : public platform::DataAsset {
public:
    // The project folder that ships the asset among the resources loadable by name.
    static constexpr const char* globalDirectoryPath = "content/resources/";

    bool autoInitialize = true;  // start the layer when the first scene has loaded
    bool integrateFacebook = true;
    std::string appLabels;
    std::string appFacebookID = "Entry Facebook ID...";
    std::string clientTokens;
    bool integrateADS = false;  // switch on the ads manager
    ShowADSType showADSType = ShowADSType::Simulator;
    ADSInfo adsInfo;
    std::string androidKey = "Entry Android Key";  // app keys: secrets, never logged in full
    std::string iosKey = "Entry IOS Key";
    bool integrateAnalyticsSdk = true;  // forward events to the analytics SDK
    bool debugMode = true;              // log every analytics event

    // The ads network named in every analytics ad event.
    std::string adNetworkName = kDefaultAdNetworkName;
    // The analytics events file is rotated past this size, keeping this many older files.
    std::int64_t analyticsFileMaxBytes = 1024 * 1024;
    int analyticsKeptFiles = 3;

    static constexpr std::int64_t kLeastAnalyticsFileBytes = 4096;
    static constexpr std::int64_t kMostAnalyticsFileBytes = std::int64_t(1) << 30;
    static constexpr int kMostAnalyticsKeptFiles = 20;

    // Throws a ContentError naming the asset, the field and what was expected when a value read at run time is
    // unusable.
    void Validate() const;

    static void Reflect(platform::TypeBuilder<AppsSettings>& type);
};

}  // namespace apps
