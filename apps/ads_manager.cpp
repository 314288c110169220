/*
 * Passes the game's ad requests to the one bound provider and reports them as analytics events. A
 * show checks the placement and the provider's availability, stores what the later callback will
 * need, sends its events and only then calls the provider. The provider answers through
 * InterstitialAdClosed and OnRewardedVideoAdCompleted, which read that stored state. All state is
 * static, so it outlives an engine and EndRun has to put it back before Initialize can work again.
 */
#include "apps/ads_manager.h"

#include "apps/ad_type.h"
#include "apps/events_logger.h"
#include "apps/exception/exceptions.h"
#include "apps/layer_run.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"

namespace apps {

bool ADSManager::s_IsInited = false;
bool ADSManager::s_AllowAutoInterstitial = false;
double ADSManager::s_LastTimerAds = 0;
float ADSManager::s_ShowInterstitialEvery = 45;
std::string ADSManager::s_InterstitialPlacement;
std::string ADSManager::s_RewardVideoPlacement;
Callback ADSManager::s_OnCompletedReward;
platform::Ref<IADS> ADSManager::s_ADSMaker;

bool ADSManager::isInited() { return s_IsInited; }

// Null before Initialize and after EndRun, so callers test the pointer or go through an AllowShow
// query first.
IADS* ADSManager::Provider() { return s_ADSMaker.Get(); }

void ADSManager::CheckPlacement(const std::string& placementName) {
    if (placementName.empty()) throw exception::ArgumentEmptryOrNullException();
}

void ADSManager::Initialize(platform::Ref<IADS> adsMaker, bool autoInterstitial, float showInterstitialEvery) {
    if (s_IsInited) throw exception::ReinitializedException();
    if (!adsMaker) throw platform::ArgumentNullException();
    // Comes before the first static is written, so an exception here leaves the manager unbound.
    LayerRun::TieToCurrentEngine();
    // The default interval of 0 switches automatic interstitials off even when the caller asks for
    // them.
    s_AllowAutoInterstitial = autoInterstitial && showInterstitialEvery > 0;
    s_IsInited = true;
    s_ADSMaker = std::move(adsMaker);
    // The interval counts from here, not from zero: bound at 10 seconds with an interval of 45,
    // the first automatic interstitial can come at 55.
    s_LastTimerAds = platform::Time::GameTime();
    s_ShowInterstitialEvery = showInterstitialEvery;
}

bool ADSManager::AllowShowInterstitial() {
    IADS* provider = Provider();
    return s_IsInited && provider && provider->IsInterstitialAvailable();
}

bool ADSManager::AllowShowBanner() {
    IADS* provider = Provider();
    return s_IsInited && provider && provider->useBanner();
}

// Answers from the use flag alone. ShowRewardedVideo asks for availability instead, so it can
// still return false after a true here.
bool ADSManager::AllowShowRewardedVideo() {
    IADS* provider = Provider();
    return s_IsInited && provider && provider->useRewardedVideo();
}

bool ADSManager::ShowInterstitial(const std::string& placementName) {
    CheckPlacement(placementName);
    if (!AllowShowInterstitial()) return false;
    // The close callback takes no arguments, so the placement is kept for its event. It is set
    // before the provider is called, because a provider may report the close from inside that
    // call.
    s_InterstitialPlacement = placementName;
    EventsLogger::AdEvent(AdType::Interstitial, placementName);
    EventsLogger::CustomEvent("ADS:ShowInterstitial:" + placementName, 1);
    Provider()->ShowInterstitial(placementName, &ADSManager::InterstitialAdClosed);
    return true;
}

void ADSManager::InterstitialAdClosed() {
    EventsLogger::CustomEvent("ADS:ClonedInterstitial:" + s_InterstitialPlacement, 1);
    s_InterstitialPlacement.clear();
}

bool ADSManager::AutoShowInterstitial(const std::string& placementName) {
    CheckPlacement(placementName);
    if (!s_AllowAutoInterstitial) return false;
    // Strictly less, so a call at exactly 55 seconds in the example of 10 plus 45 goes through.
    if (platform::Time::GameTime() < s_LastTimerAds + static_cast<double>(s_ShowInterstitialEvery)) return false;
    if (!ShowInterstitial(placementName)) return false;
    // Restarted only after a successful show, and from the current time rather than the time it
    // was due, so a late interstitial pushes the next one back as well.
    s_LastTimerAds = platform::Time::GameTime();
    return true;
}

bool ADSManager::DisplayBanner() {
    if (!AllowShowBanner()) return false;
    Provider()->DisplayBanner();
    return true;
}

void ADSManager::HideBanner() {
    if (IADS* provider = Provider()) provider->HideBanner();
}

bool ADSManager::ShowRewardedVideo(const std::string& placementName, Callback onRewarded) {
    CheckPlacement(placementName);
    IADS* provider = Provider();
    if (!provider || !provider->IsRewardedideoAvailable()) return false;
    // Replaces a reward left over from a video that was closed early, so that one can't be paid by
    // this video. Like the placement, it must be in place before the provider is called.
    s_OnCompletedReward = std::move(onRewarded);
    s_RewardVideoPlacement = placementName;
    EventsLogger::CustomEvent("ADS:ShowRewardedVideo:" + placementName, 1);
    EventsLogger::AdEvent(AdType::RewardedVideo, placementName);
    // The empty last argument is the close callback: an early close is not reported back here.
    provider->ShowRewardedVideo(placementName, &ADSManager::OnRewardedVideoAdCompleted, {});
    return true;
}

void ADSManager::OnRewardedVideoAdCompleted() {
    EventsLogger::CustomEvent("ADS:ClosedRewardedVideo:" + s_RewardVideoPlacement, 1);
    s_RewardVideoPlacement.clear();
    // Taken out before it runs: one shown video pays once, even if a provider reports completion twice, and the
    // reward may show the next video (which stores a new reward) from inside the call.
    Callback reward = std::move(s_OnCompletedReward);
    // A move need not leave its source empty, so the stored reward is cleared explicitly.
    s_OnCompletedReward = nullptr;
    if (reward) reward();
}

bool ADSManager::enableInterstitial() {
    IADS* provider = Provider();
    return provider && provider->useInterstitial();
}

void ADSManager::enableInterstitial(bool enable) {
    if (IADS* provider = Provider()) provider->useInterstitial(enable);
}

bool ADSManager::enableBanner() {
    IADS* provider = Provider();
    return provider && provider->useBanner();
}

void ADSManager::enableBanner(bool enable) {
    IADS* provider = Provider();
    // Returning when nothing changes means HideBanner is called only on the step from on to off,
    // not on each repeated write.
    if (!provider || provider->useBanner() == enable) return;
    if (!enable) provider->HideBanner();
    provider->useBanner(enable);
}

bool ADSManager::enableRewardedVideo() {
    IADS* provider = Provider();
    return provider && provider->useRewardedVideo();
}

void ADSManager::enableRewardedVideo(bool enable) {
    if (IADS* provider = Provider()) provider->useRewardedVideo(enable);
}

// Puts each static back to its initial value. A reward still waiting is dropped without being run,
// and the reference to the provider is released last. It is private; LayerRun reaches it as a
// friend.
void ADSManager::EndRun() {
    s_IsInited = false;
    s_AllowAutoInterstitial = false;
    s_LastTimerAds = 0;
    s_ShowInterstitialEvery = 45;
    s_InterstitialPlacement.clear();
    s_RewardVideoPlacement.clear();
    s_OnCompletedReward = nullptr;
    s_ADSMaker.Reset();
}

}  // namespace apps
