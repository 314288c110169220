#pragma once
// Member names of the layer's enums for log lines and event ids; a number without a member is written as its
// decimal number ("3").
#include <string>

#include "apps/ad_type.h"
#include "apps/analytics_enums.h"

namespace apps {

std::string MemberName(AdType adType);
std::string MemberName(ProgressionStatus status);
std::string MemberName(ErrorSeverity severity);
std::string MemberName(SessionStatue statue);

}  // namespace apps
