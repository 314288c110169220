#pragma once
// EventsDebug: the logger that writes every analytics event as one information line to the log, such as
//   Design-Event, Event name: ADS/ShowRewardedVideo/Coins3X, value: 1
// In the event, session, progression and product names every ':' is written as '/'; ad placements and error
// messages are written unchanged. Enums are written by member name, a number without a member as that number.
#include <string>

#include "apps/i_event.h"

namespace apps {

class EventsDebug : public IEvent {
public:
    // Writes "Events is initialized".
    EventsDebug();

    void CustomEvent(const std::string& eventName, float value) override;
    void SessionEvent(const std::string& sessionName, SessionStatue statue) override;
    void ProgressEvent(ProgressionStatus status, const std::string& progression, int score) override;
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override;
    void IAPEvent(const std::string& productIAPID, float price) override;
    void AdEvent(AdType adType, const std::string& placementName) override;

protected:
    void Initialize();
};

}  // namespace apps
