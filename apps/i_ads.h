#pragma once
// IADS: an ads provider. ADSManager speaks to the ads network only through this.
#include <string>

#include "apps/callback.h"
#include "apps/i_application.h"

namespace apps {

class IADS : public IApplication {
public:
    // Which ad kinds are in use.
    virtual bool useBanner() const = 0;
    virtual void useBanner(bool use) = 0;
    virtual bool useInterstitial() const = 0;
    virtual void useInterstitial(bool use) = 0;
    virtual bool useRewardedVideo() const = 0;
    virtual void useRewardedVideo(bool use) = 0;

    // Fetch an ad of each kind.
    virtual void LoadBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;

    // Whether an ad of that kind can be shown now.
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedideoAvailable() = 0;

    virtual bool DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Calls `onClose` once when the interstitial is closed.
    virtual bool ShowInterstitial(const std::string& placementName = "", Callback onClose = {}) = 0;
    // Calls `onCompleted` once when the video was watched to the end (the reward is earned), `onClose` when it was
    // closed without that.
    virtual bool ShowRewardedVideo(const std::string& placementName = "", Callback onCompleted = {},
                                   Callback onClose = {}) = 0;
};

}  // namespace apps
