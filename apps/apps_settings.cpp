/*
 * Describes the settings to the content system and checks their values. The name tables tie enum
 * members to words, the Reflect functions bind field names to members, and Validate tests fields
 * whose limits depend on which parts are switched on. Its first failed check throws a
 * ContentError, so later fields are then not tested.
 */
#include "apps/apps_settings.h"

#include "platform/content/type_registry.h"
#include "platform/core/errors.h"

GRIPLING_ENUM_NAMES(apps::BannerPosition, {apps::BannerPosition::TOP, "TOP"}, {apps::BannerPosition::BOTTOM, "BOTTOM"})
GRIPLING_ENUM_NAMES(apps::ShowADSType, {apps::ShowADSType::Simulator, "Simulator"}, {apps::ShowADSType::Debug, "Debug"},
                    {apps::ShowADSType::Non, "Non"})

namespace apps {

// Each string is the field's outside name and each pointer its member, so renaming a member alone
// leaves the outside name as it was.
void ADSInfo::Reflect(platform::TypeBuilder<ADSInfo>& type) {
    type.Field("useBanner", &ADSInfo::useBanner)
        .Field("bannerPosition", &ADSInfo::bannerPosition)
        .Field("useInterstitial", &ADSInfo::useInterstitial)
        .Field("showInterstitialEvery", &ADSInfo::showInterstitialEvery)
        .Field("useRewardedVideo", &ADSInfo::useRewardedVideo);
}

// The adsInfo field is itself a reflected type, described by ADSInfo::Reflect above.
void AppsSettings::Reflect(platform::TypeBuilder<AppsSettings>& type) {
    type.Field("autoInitialize", &AppsSettings::autoInitialize)
        .Field("integrateFacebook", &AppsSettings::integrateFacebook)
        .Field("appLabels", &AppsSettings::appLabels)
        .Field("appFacebookID", &AppsSettings::appFacebookID)
        .Field("clientTokens", &AppsSettings::clientTokens)
        .Field("integrateADS", &AppsSettings::integrateADS)
        .Field("showADSType", &AppsSettings::showADSType)
        .Field("adsInfo", &AppsSettings::adsInfo)
        .Field("androidKey", &AppsSettings::androidKey)
        .Field("iosKey", &AppsSettings::iosKey)
        .Field("integrateAnalyticsSdk", &AppsSettings::integrateAnalyticsSdk)
        .Field("debugMode", &AppsSettings::debugMode)
        .Field("adNetworkName", &AppsSettings::adNetworkName)
        .Field("analyticsFileMaxBytes", &AppsSettings::analyticsFileMaxBytes)
        .Field("analyticsKeptFiles", &AppsSettings::analyticsKeptFiles);
}

void AppsSettings::Validate() const {
    const auto fail = [](const std::string& field, const std::string& expected, const std::string& got) {
        throw platform::ContentError("AppsSettings: " + field + ": expected " + expected + ", got " + got);
    };
    // Non is accepted while ads are off. A number outside the enum has no name, so it is reported
    // in digits: 7 ends the message with "got 7".
    if (integrateADS && showADSType != ShowADSType::Simulator && showADSType != ShowADSType::Debug)
        fail("showADSType", "Simulator or Debug while integrateADS is true (or integrateADS false)",
             showADSType == ShowADSType::Non ? std::string("Non") : std::to_string(static_cast<int>(showADSType)));
    // With the SDK off, the two file limits are not looked at, and out-of-range values pass.
    if (integrateAnalyticsSdk) {
        // Both bounds are inclusive: a size equal to either limit passes.
        if (analyticsFileMaxBytes < kLeastAnalyticsFileBytes || analyticsFileMaxBytes > kMostAnalyticsFileBytes)
            fail("analyticsFileMaxBytes",
                 "a size in bytes from " + std::to_string(kLeastAnalyticsFileBytes) + " to " +
                     std::to_string(kMostAnalyticsFileBytes),
                 std::to_string(analyticsFileMaxBytes));
        // Zero kept files is accepted; -1 fails, and the message ends with "got -1".
        if (analyticsKeptFiles < 0 || analyticsKeptFiles > kMostAnalyticsKeptFiles)
            fail("analyticsKeptFiles", "a whole number from 0 to " + std::to_string(kMostAnalyticsKeptFiles),
                 std::to_string(analyticsKeptFiles));
    }
}

}  // namespace apps

