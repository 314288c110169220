#pragma once
// ADSInfo: the ads part of the settings asset.
#include "apps/banner_position.h"

namespace platform {
template <class T>
class TypeBuilder;
}

namespace apps {

struct ADSInfo {
    bool useBanner = true;
    BannerPosition bannerPosition = BannerPosition::BOTTOM;
    bool useInterstitial = true;
    float showInterstitialEvery = 45;  // least seconds of game time between automatic interstitials
    bool useRewardedVideo = true;

    static void Reflect(platform::TypeBuilder<ADSInfo>& type);
};

}  // namespace apps
