#pragma once
// AnalyticsSdkEvents: the logger that forwards every analytics event to the analytics SDK (platform/analytics),
// converting the layer's enums to the SDK's by number. Making one starts the SDK (a session opens).
//
//   CustomEvent(id, v)          design event id, value v
//   SessionEvent(name, statue)  design event name + ":" + "Started"/"Completed", without a value
//   IAPEvent(id, price)         design event "IAP:" + id, value price
//   ProgressEvent(s, name, n)   progression event, name as its one progression name
//   ErrorEvent(severity, text)  error event
//   AdEvent(type, placement)    ad event with action show, the ad network's name and the placement
#include <memory>
#include <string>

#include "apps/ad_network.h"
#include "apps/i_event.h"
#include "platform/analytics/analytics_sdk.h"

namespace apps {

class AnalyticsSdkEvents : public IEvent {
public:
    // Uses the current engine's SDK.
    AnalyticsSdkEvents();
    AnalyticsSdkEvents(std::string adNetworkName, platform::analytics::AnalyticsOptions options,
                       std::shared_ptr<platform::analytics::AnalyticsSdk> sdk = nullptr);

    const std::string& adNetworkName() const { return m_AdNetworkName; }
    platform::analytics::AnalyticsSdk& sdk() const { return *m_Sdk; }

    void CustomEvent(const std::string& eventName, float value) override;
    void SessionEvent(const std::string& sessionName, SessionStatue statue) override;
    void ProgressEvent(ProgressionStatus status, const std::string& progression, int score) override;
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override;
    void IAPEvent(const std::string& productIAPID, float price) override;
    void AdEvent(AdType adType, const std::string& placementName) override;

protected:
    // Starts the SDK.
    void Initialize();

private:
    static platform::analytics::ProgressionStatus ConvertToSdkProgressionStatus(ProgressionStatus status);
    static platform::analytics::ErrorSeverity ConvertToSdkErrorSeverity(ErrorSeverity severity);
    static platform::analytics::AdType ConvertToSdkAdType(AdType adType);

    std::string m_AdNetworkName;
    platform::analytics::AnalyticsOptions m_Options;
    std::shared_ptr<platform::analytics::AnalyticsSdk> m_Sdk;
};

}  // namespace apps
