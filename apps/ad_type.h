#pragma once
// The kinds of ad the analytics events name. The numbers equal the analytics SDK's ad types of the same names;
// 1 and 3 have no member.
namespace apps {

enum class AdType { Undefined = 0, RewardedVideo = 2, Interstitial = 4, OfferWall = 5, Banner = 6 };

}  // namespace apps
