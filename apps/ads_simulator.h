#pragma once
// ADSSimulator: an ads provider that draws fake ads with the immediate-mode GUI, so a tester can close an
// interstitial or finish or abandon a rewarded video by hand (mouse or scripted pointer). Sizes follow a
// reference screen of 1080 x 1920 (ws = width / 1080, hs = height / 1920, W x H the screen):
//
//   "Banner"        box "Banner" at (0, H - 80 hs, W, 80 hs), always at the bottom
//   "Interstitial"  box over the whole screen; button "X" at (W - 120 ws, 20 hs, 100 ws, 100 hs)
//   "RewardsVideo"  box over the whole screen; button "X" as above; button "Completed" at
//                   (W / 2 - 75 ws, 20 hs, 250 ws, 100 hs)
// and in every window a text centred on the screen showing the placement while shown.
//
// Each ad kind cycles: loaded -> shown (not loaded) -> closed or completed by a click -> loaded again. Showing
// a rewarded video sets the time scale to 0 and nothing here sets it back (a scene load does). The windows are
// made once, kept across scene loads, shown and hidden; the simulator removes them when it goes away.
#include <memory>
#include <string>

#include "apps/adsview/window.h"
#include "apps/callback.h"
#include "apps/i_ads.h"

namespace apps {

class LayerRun;

class ADSSimulator : public IADS {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // A missing or empty key is an ArgumentEmptryOrNullException. Needs a running engine (the windows are scene
    // objects).
    ADSSimulator(const std::string& key, bool useBanner, bool useInterstitial, bool useRewardsVideo);
    ~ADSSimulator() override;
    ADSSimulator(const ADSSimulator&) = delete;
    ADSSimulator& operator=(const ADSSimulator&) = delete;

    // Screen size against the reference, taken the first time they are asked for in a run.
    static float widthScaling();
    static float heightScaling();

    bool useBanner() const override { return _useBanner; }
    void useBanner(bool use) override;
    bool useInterstitial() const override { return _useInterstitial; }
    void useInterstitial(bool use) override;
    bool useRewardedVideo() const override { return _useRewardsVideo; }
    void useRewardedVideo(bool use) override;

    void LoadBanner() override;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardedideoAvailable() override;
    bool DisplayBanner() override;
    void HideBanner() override;
    bool ShowInterstitial(const std::string& placementName = "", Callback onClosed = {}) override;
    bool ShowRewardedVideo(const std::string& placementName = "", Callback onCompleted = {},
                           Callback onClosed = {}) override;

    bool bannerIsLoaded() const { return m_BannerIsLoaded; }
    bool interstitialIsLoaded() const { return m_InterstitialIsLoaded; }
    bool rewardsVideoIsLoaded() const { return m_RewardsVideoIsLoaded; }
    bool bannerIsDisplaying() const { return _bannerWindow && _bannerWindow->isEnable(); }
    bool interstitialIsDisplaying() const { return _interstitialWindow && _interstitialWindow->isEnable(); }
    bool rewardsVideoIsDisplaying() const { return _rewardsVideoWindow && _rewardsVideoWindow->isEnable(); }

    const adsview::Window& bannerWindow() const { return *_bannerWindow; }
    const adsview::Window& interstitialWindow() const { return *_interstitialWindow; }
    const adsview::Window& rewardsVideoWindow() const { return *_rewardsVideoWindow; }

private:
    friend class LayerRun;
    static void EndRun();

    void Intialize(const std::string& key);
    void CreateBannerWindow();
    void CreateInterstitialWindow();
    void CreateRewardsVideoWindow();
    void OnClickInterstitialClose();
    void OnCompletedRewardsVideo();
    void OnClickClosedRewardsVideo();
    // A click handler that does nothing once the simulator is gone (its windows may outlive it for a frame).
    Callback Handler(void (ADSSimulator::*handler)());

    bool _useBanner;
    bool _useInterstitial;
    bool _useRewardsVideo;
    bool m_BannerIsLoaded = false;
    bool m_InterstitialIsLoaded = false;
    bool m_RewardsVideoIsLoaded = false;
    std::unique_ptr<adsview::Window> _bannerWindow;
    std::unique_ptr<adsview::Window> _interstitialWindow;
    std::unique_ptr<adsview::Window> _rewardsVideoWindow;
    Callback _onClosedInterstitial;
    Callback _onCompletedRewardsVideo;
    Callback _onClosedRewardsVideo;
    std::shared_ptr<ADSSimulator*> m_Self;
};

}  // namespace apps
