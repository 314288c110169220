/*
 * Maps each event enum to the text stored in the events file. The Undefined member and numbers
 * without a member both leave the switch and reach the final return, so callers that convert their
 * own enums by number get a usable text for any input.
 */
#include "platform/analytics/analytics_types.h"

namespace platform::analytics {

std::string_view EventName(ProgressionStatus status) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // member added without a name.
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
        case ProgressionStatus::Undefined: break;
    }
    return "undefined";
}

std::string_view EventName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug: return "debug";
        case ErrorSeverity::Info: return "info";
        case ErrorSeverity::Warning: return "warning";
        case ErrorSeverity::Error: return "error";
        case ErrorSeverity::Critical: return "critical";
        case ErrorSeverity::Undefined: break;
    }
    return "undefined";
}

std::string_view EventName(AdType adType) {
    switch (adType) {
        // Numbers 1 and 3 match no case: an AdType converted from 3 comes out as "undefined".
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Interstitial: return "interstitial";
        case AdType::OfferWall: return "offer_wall";
        case AdType::Banner: return "banner";
        case AdType::Undefined: break;
    }
    return "undefined";
}

std::string_view EventName(AdAction action) {
    switch (action) {
        case AdAction::Show: return "show";
        case AdAction::Click: return "click";
        case AdAction::Close: return "close";
        case AdAction::Undefined: break;
    }
    return "undefined";
}

}  // namespace platform::analytics
