#pragma once
// ADSDebugger: an ads provider that only writes each request to the log. It reports every interstitial and video
// as available and shown but never calls a callback back, so no close event is sent and no reward is paid. Its
// use flags start false (no banner until useBanner is set).
#include <string>

#include "apps/i_ads.h"

namespace apps {

class ADSDebugger : public IADS {
public:
    // Any key is accepted.
    explicit ADSDebugger(const std::string& key);
    void Intialize(const std::string& key);

    bool useBanner() const override { return m_UseBanner; }
    void useBanner(bool use) override { m_UseBanner = use; }
    bool useInterstitial() const override { return m_UseInterstitial; }
    void useInterstitial(bool use) override { m_UseInterstitial = use; }
    bool useRewardedVideo() const override { return m_UseRewardedVideo; }
    void useRewardedVideo(bool use) override { m_UseRewardedVideo = use; }

    void LoadBanner() override;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsInterstitialAvailable() override { return true; }
    bool IsRewardedideoAvailable() override { return true; }
    bool DisplayBanner() override;
    void HideBanner() override;
    bool ShowInterstitial(const std::string& placementName = "", Callback onClose = {}) override;
    bool ShowRewardedVideo(const std::string& placementName = "", Callback onCompleted = {},
                           Callback onClose = {}) override;

private:
    bool m_UseBanner = false;
    bool m_UseInterstitial = false;
    bool m_UseRewardedVideo = false;
};

}  // namespace apps
