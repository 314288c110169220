#pragma once
// The kinds of the analytics SDK's events. The numbers are part of the SDK's contract: callers convert their
// own enums by number, so they never change.
#include <string_view>

namespace platform::analytics {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

// The numbers 1 and 3 have no member.
enum class AdType { Undefined = 0, RewardedVideo = 2, Interstitial = 4, OfferWall = 5, Banner = 6 };

enum class AdAction { Undefined = 0, Show = 1, Click = 2, Close = 3 };

// The names written to the events file ("start", "rewarded_video", ...); "undefined" for numbers without a member.
std::string_view EventName(ProgressionStatus status);
std::string_view EventName(ErrorSeverity severity);
std::string_view EventName(AdType adType);
std::string_view EventName(AdAction action);

}  // namespace platform::analytics
