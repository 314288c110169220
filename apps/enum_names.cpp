/*
 * Turns enum values into text with one overload per enum: a switch returns the name of a listed
 * member, and a value that matches no case falls past the switch to a shared helper that prints
 * its number. The switches have no default label, so a compiler that checks enum switches can warn
 * when a new member lacks a case here.
 */
#include "apps/enum_names.h"

namespace apps {
namespace {

// The explicit cast is what lets scoped enums in, since std::to_string does not accept them
// directly.
template <class Enum>
std::string Number(Enum value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

std::string MemberName(AdType adType) {
    switch (adType) {
        case AdType::Undefined: return "Undefined";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        case AdType::Banner: return "Banner";
    }
    return Number(adType);
}

std::string MemberName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "Undefined";
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return Number(status);
}

std::string MemberName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Undefined: return "Undefined";
        case ErrorSeverity::Debug: return "Debug";
        case ErrorSeverity::Info: return "Info";
        case ErrorSeverity::Warning: return "Warning";
        case ErrorSeverity::Error: return "Error";
        case ErrorSeverity::Critical: return "Critical";
    }
    return Number(severity);
}

std::string MemberName(SessionStatue statue) {
    switch (statue) {
        case SessionStatue::Started: return "Started";
        case SessionStatue::Completed: return "Completed";
    }
    return Number(statue);
}

}  // namespace apps
