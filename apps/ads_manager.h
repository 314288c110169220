#pragma once
// ADSManager: the game's one door to advertising, a static facade over one ads provider (IADS). It shows the
// banner, interstitials on request or automatically every N seconds of game time, and rewarded videos that pay
// the caller through a callback. Every show and close is reported through EventsLogger:
//
//   ShowInterstitial(p)       ad event (Interstitial, p), then design event "ADS:ShowInterstitial:" + p, value 1
//   the interstitial closes   design event "ADS:ClonedInterstitial:" + p, value 1
//   ShowRewardedVideo(p, pay) design event "ADS:ShowRewardedVideo:" + p, then ad event (RewardedVideo, p)
//   the video completes       design event "ADS:ClosedRewardedVideo:" + p, then `pay` runs (once)
//   the video is closed early nothing (no event, no reward)
//
// Automatic interstitials: the first comes no sooner than `showInterstitialEvery` seconds of game time after
// Initialize, each later one no sooner than that after the previous automatic one (at exactly the interval the
// show is tried). A show that the provider refuses leaves the clock alone, so the next call tries again at once.
// Interstitials on request, banners and videos do not restart the interval.
//
// Before Initialize every show and query returns false and HideBanner and the enable... writes do nothing: the
// game asks for the banner on every scene load, also when ads are switched off. A missing or empty placement is
// an ArgumentEmptryOrNullException before any event or change. Main thread only.
#include <string>

#include "apps/callback.h"
#include "apps/i_ads.h"
#include "platform/core/ref.h"

namespace apps {

class ADSManager {
public:
    ADSManager() = delete;

    // Binds the provider, once per application: a second call is a ReinitializedException and a missing provider
    // a null-argument error, both changing nothing. Automatic interstitials are on when `autoInterstitial` is true
    // and the interval is positive. The provider is not asked to load anything.
    static void Initialize(platform::Ref<IADS> adsMaker, bool autoInterstitial = false,
                           float showInterstitialEvery = 0);
    static bool isInited();

    // Whether the matching show would be tried now (the provider's availability; for banners and videos its use
    // flags, for callers that show or hide a button).
    static bool AllowShowInterstitial();
    static bool AllowShowBanner();
    static bool AllowShowRewardedVideo();

    static bool ShowInterstitial(const std::string& placementName);
    static bool AutoShowInterstitial(const std::string& placementName);
    static bool DisplayBanner();
    static void HideBanner();
    // True if the video was handed to the provider; `onRewarded` runs when the provider reports completion.
    static bool ShowRewardedVideo(const std::string& placementName, Callback onRewarded);

    // The provider's use flags. Turning banners off hides a shown banner first; turning them on shows nothing
    // until the next DisplayBanner.
    static bool enableInterstitial();
    static void enableInterstitial(bool enable);
    static bool enableBanner();
    static void enableBanner(bool enable);
    static bool enableRewardedVideo();
    static void enableRewardedVideo(bool enable);

private:
    friend class LayerRun;
    static void InterstitialAdClosed();
    static void OnRewardedVideoAdCompleted();
    static IADS* Provider();
    static void CheckPlacement(const std::string& placementName);
    static void EndRun();

    static bool s_IsInited;
    static bool s_AllowAutoInterstitial;
    static double s_LastTimerAds;  // game time of the last restart of the interval
    static float s_ShowInterstitialEvery;
    static std::string s_InterstitialPlacement;
    static std::string s_RewardVideoPlacement;
    static Callback s_OnCompletedReward;
    static platform::Ref<IADS> s_ADSMaker;
};

}  // namespace apps
