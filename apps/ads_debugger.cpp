/*
 * Stands in for an ads network by writing a log line for each load, show and hide. Nothing is
 * remembered between calls, so a show succeeds without a load before it.
 */
#include "apps/ads_debugger.h"

#include "apps/key_text.h"
#include "platform/core/log.h"

namespace apps {

using platform::log::Info;

ADSDebugger::ADSDebugger(const std::string& key) { Intialize(key); }

// The key goes through MaskedKey first, so the log gets that text and not the argument itself.
void ADSDebugger::Intialize(const std::string& key) { Info("The ADS is intialized with key: " + MaskedKey(key)); }

void ADSDebugger::LoadBanner() { Info("The Banner ad is Loaded."); }

bool ADSDebugger::DisplayBanner() {
    Info("The Banner ad is Displayed.");
    return true;
}

void ADSDebugger::HideBanner() { Info("The Banner ads is Hided."); }

void ADSDebugger::LoadInterstitial() { Info("The Interstitial ad is Loaded."); }

bool ADSDebugger::ShowInterstitial(const std::string&, Callback) {
    Info("Show Interstitial ad.");
    return true;
}

void ADSDebugger::LoadRewardedVideo() { Info("The RewardsVideo ad is Loaded."); }

// Both callbacks are dropped unrun, despite the completion line in the log. A reward that
// ADSManager stored for this video stays there until the next video replaces it or the run ends.
bool ADSDebugger::ShowRewardedVideo(const std::string&, Callback, Callback) {
    Info("Show RewardsVideo ad.");
    Info("RewardsVideo ad is completed.");
    return true;
}

}  // namespace apps
