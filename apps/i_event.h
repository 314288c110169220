#pragma once
// IEvent: an analytics logger. EventsLogger hands every analytics event of the game to each registered logger.
#include <string>

#include "apps/ad_type.h"
#include "apps/analytics_enums.h"
#include "apps/i_application.h"

namespace apps {

class IEvent : public IApplication {
public:
    // A named design event with a number.
    virtual void CustomEvent(const std::string& eventName, float value) = 0;
    // A session started or completed.
    virtual void SessionEvent(const std::string& sessionName, SessionStatue statue) = 0;
    // A progression step (a level started, completed, failed).
    virtual void ProgressEvent(ProgressionStatus status, const std::string& progression, int score) = 0;
    virtual void ErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
    // An in-app purchase.
    virtual void IAPEvent(const std::string& productIAPID, float price) = 0;
    // An ad was shown.
    virtual void AdEvent(AdType adType, const std::string& placementName) = 0;
};

}  // namespace apps
