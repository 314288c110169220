/*
 * Builds one line of text per event from the arguments alone and writes it to the information log;
 * no state is kept between calls. Names pass through Slashed, enums through MemberName and floats
 * through NumberText, so a change to any of these helpers changes the log lines that use it.
 */
#include "apps/events_debug.h"

#include <algorithm>

#include "apps/enum_names.h"
#include "apps/number_text.h"
#include "platform/core/log.h"

namespace apps {
namespace {

// Works on its own copy, so the caller's string keeps its colons: "a:b:c" comes back as "a/b/c".
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), ':', '/');
    return name;
}

}  // namespace

EventsDebug::EventsDebug() { Initialize(); }

void EventsDebug::Initialize() { platform::log::Info("Events is initialized"); }

void EventsDebug::CustomEvent(const std::string& eventName, float value) {
    platform::log::Info("Design-Event, Event name: " + Slashed(eventName) + ", value: " + NumberText(value));
}

void EventsDebug::SessionEvent(const std::string& sessionName, SessionStatue statue) {
    platform::log::Info("Session-Event, session name: " + Slashed(sessionName) + ", statue: " + MemberName(statue));
}

void EventsDebug::ProgressEvent(ProgressionStatus status, const std::string& progression, int score) {
    platform::log::Info("Progress-Event, ProgressionStatus: " + MemberName(status) +
                        ", progression: " + Slashed(progression) + ", score: " + std::to_string(score));
}

// The severity appears only in the text: even a Critical event is written at information level.
void EventsDebug::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    platform::log::Info("Error-Event, Severity: " + MemberName(severity) + ", message: " + message);
}

void EventsDebug::IAPEvent(const std::string& productIAPID, float price) {
    platform::log::Info("IAP-Event, productIAPID: " + Slashed(productIAPID) + ", price: " + NumberText(price));
}

void EventsDebug::AdEvent(AdType adType, const std::string& placementName) {
    platform::log::Info("Ads-Event, Type: " + MemberName(adType) + ", Placement: " + placementName);
}

}  // namespace apps
