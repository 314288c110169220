#pragma once
namespace apps {

// The ads network named in analytics ad events unless the settings name another: this build has no network of
// its own, only the local test providers.
inline constexpr const char* kDefaultAdNetworkName = "LocalTestAds";

}  // namespace apps
