/*
 * Turns the layer's events into calls on one SDK object, which the constructor either receives or
 * fetches for the current engine, and then starts. Each event method is a single forward: some
 * join a name with a colon, and enums pass through the converters, which turn numbers they do not
 * know into Undefined.
 */
#include "apps/analytics_sdk_events.h"

#include "apps/enum_names.h"

namespace apps {

namespace sdk = platform::analytics;

// Passes default options and no SDK, so the full constructor falls back to the current engine's.
AnalyticsSdkEvents::AnalyticsSdkEvents() : AnalyticsSdkEvents(kDefaultAdNetworkName, {}) {}

AnalyticsSdkEvents::AnalyticsSdkEvents(std::string adNetworkName, sdk::AnalyticsOptions options,
                                       std::shared_ptr<sdk::AnalyticsSdk> analyticsSdk)
    : m_AdNetworkName(std::move(adNetworkName)),
      m_Options(options),
      m_Sdk(analyticsSdk ? std::move(analyticsSdk) : sdk::AnalyticsSdk::ForCurrentEngine()) {
    // Uses m_Sdk and m_Options, so it runs in the body, once both members are set.
    Initialize();
}

void AnalyticsSdkEvents::Initialize() { m_Sdk->Start(m_Options); }

// Switching on the number sends a value outside the enum, such as 7, to Undefined.
sdk::ProgressionStatus AnalyticsSdkEvents::ConvertToSdkProgressionStatus(ProgressionStatus status) {
    switch (static_cast<int>(status)) {
        case 1: return sdk::ProgressionStatus::Start;
        case 2: return sdk::ProgressionStatus::Complete;
        case 3: return sdk::ProgressionStatus::Fail;
        default: return sdk::ProgressionStatus::Undefined;
    }
}

sdk::ErrorSeverity AnalyticsSdkEvents::ConvertToSdkErrorSeverity(ErrorSeverity severity) {
    switch (static_cast<int>(severity)) {
        case 1: return sdk::ErrorSeverity::Debug;
        case 2: return sdk::ErrorSeverity::Info;
        case 3: return sdk::ErrorSeverity::Warning;
        case 4: return sdk::ErrorSeverity::Error;
        case 5: return sdk::ErrorSeverity::Critical;
        default: return sdk::ErrorSeverity::Undefined;
    }
}

sdk::AdType AnalyticsSdkEvents::ConvertToSdkAdType(AdType adType) {
    // Indexed by number from 2 to 6; 3 has no member on either side.
    static constexpr sdk::AdType kTable[] = {sdk::AdType::RewardedVideo, sdk::AdType::Undefined,
                                             sdk::AdType::Interstitial, sdk::AdType::OfferWall, sdk::AdType::Banner};
    // The range check guards the table: 4 reads kTable[2], which is Interstitial, while 1 and 7
    // return before any read.
    const int number = static_cast<int>(adType);
    if (number < 2 || number > 6) return sdk::AdType::Undefined;
    return kTable[number - 2];
}

void AnalyticsSdkEvents::CustomEvent(const std::string& eventName, float value) {
    m_Sdk->DesignEvent(eventName, value);
}

void AnalyticsSdkEvents::SessionEvent(const std::string& sessionName, SessionStatue statue) {
    m_Sdk->DesignEvent(sessionName + ":" + MemberName(statue));
}

void AnalyticsSdkEvents::ProgressEvent(ProgressionStatus status, const std::string& progression, int score) {
    m_Sdk->ProgressionEvent(ConvertToSdkProgressionStatus(status), progression, score);
}

void AnalyticsSdkEvents::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    m_Sdk->ErrorEvent(ConvertToSdkErrorSeverity(severity), message);
}

void AnalyticsSdkEvents::IAPEvent(const std::string& productIAPID, float price) {
    m_Sdk->DesignEvent("IAP:" + productIAPID, price);
}

void AnalyticsSdkEvents::AdEvent(AdType adType, const std::string& placementName) {
    // The action is fixed to Show and the network name was set at construction, so only the type
    // and placement vary between calls.
    m_Sdk->AdEvent(sdk::AdAction::Show, ConvertToSdkAdType(adType), m_AdNetworkName, placementName);
}

}  // namespace apps
