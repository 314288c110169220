/*
 * Plays the part of an ads network with windows drawn inside the game. The constructor builds
 * three hidden-or-shown windows once, for banner, interstitial and rewarded video, and marks the
 * enabled kinds as loaded. Showing an interstitial or video stores the caller's callbacks, opens
 * its window and uses up the loaded ad; a button on the window then hides it, runs the matching
 * callback and loads the next one. Sizes are scaled from a reference screen by two factors that
 * all instances share.
 */
#include "apps/ads_simulator.h"

#include <optional>

#include "apps/adsview/gui_box.h"
#include "apps/adsview/gui_button.h"
#include "apps/exception/exceptions.h"
#include "apps/key_text.h"
#include "apps/layer_run.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"

namespace apps {
namespace {

// Empty until first asked for, and again after EndRun, so each run measures its own screen.
std::optional<float> s_WidthScaling;
std::optional<float> s_HeightScaling;

float ScreenWidth() { return static_cast<float>(platform::Screen::Width()); }
float ScreenHeight() { return static_cast<float>(platform::Screen::Height()); }

platform::GameObject& NewWindowObject(const char* name) { return platform::Engine::Current().CreateObject(name); }

// Runs a callback the caller handed over; a copy, since the callback may show the next ad and replace it.
void Call(const Callback& callback) {
    // Callers may pass no callback at all, as ADSManager does for the closing of a rewarded video.
    if (!callback) return;
    Callback copy = callback;
    copy();
}

}  // namespace

// Measured on the first call and then kept, so a later change of screen size has no effect until
// EndRun. On a screen half the reference width the factor is 0.5, and an offset of 120 becomes 60
// pixels.
float ADSSimulator::widthScaling() {
    if (!s_WidthScaling) {
        LayerRun::TieToCurrentEngine();
        s_WidthScaling = ScreenWidth() / kReferenceWidth;
    }
    return *s_WidthScaling;
}

float ADSSimulator::heightScaling() {
    if (!s_HeightScaling) {
        LayerRun::TieToCurrentEngine();
        s_HeightScaling = ScreenHeight() / kReferenceHeight;
    }
    return *s_HeightScaling;
}

void ADSSimulator::EndRun() {
    s_WidthScaling.reset();
    s_HeightScaling.reset();
}

ADSSimulator::ADSSimulator(const std::string& key, bool useBanner, bool useInterstitial, bool useRewardsVideo)
    : _useBanner(useBanner),
      _useInterstitial(useInterstitial),
      _useRewardsVideo(useRewardsVideo),
      m_Self(std::make_shared<ADSSimulator*>(this)) {
    // Thrown before a window exists. The destructor doesn't run for a constructor that throws, so
    // window objects created earlier would be left in the scene.
    if (key.empty()) throw exception::ArgumentEmptryOrNullException();
    Intialize(key);
}

// The window objects belong to the engine and their buttons hold handlers into this object, so the
// handlers are cut off first and the objects destroyed after.
ADSSimulator::~ADSSimulator() {
    *m_Self = nullptr;
    // Destroying objects needs a current engine; without one there is nothing to call.
    if (!platform::Engine::HasCurrent()) return;
    // Each window is checked twice, because the window may not have been made and its object may
    // already be gone.
    for (auto* window : {&_bannerWindow, &_interstitialWindow, &_rewardsVideoWindow})
        if (*window && (*window)->windowObject()) platform::Engine::Current().Destroy(*(*window)->windowObject().Get());
}

// Wraps a member function for a button that may outlive the simulator. The closure holds a weak
// reference to a shared cell with the this pointer, so a click after destruction finds the cell
// expired or null and does nothing.
Callback ADSSimulator::Handler(void (ADSSimulator::*handler)()) {
    return [self = std::weak_ptr<ADSSimulator*>(m_Self), handler] {
        if (auto alive = self.lock())
            if (ADSSimulator* simulator = *alive) (simulator->*handler)();
    };
}

// Windows are made before the loads, and the show and hide methods use them without a null check,
// so all three must exist once construction is done.
void ADSSimulator::Intialize(const std::string& key) {
    platform::log::Info("The ADS is intialized with key: " + MaskedKey(key));
    CreateBannerWindow();
    CreateInterstitialWindow();
    CreateRewardsVideoWindow();
    LoadBanner();
    LoadInterstitial();
    LoadRewardedVideo();
}

// The elements come first and the window's own text last, so the placement is drawn on top of the box.
void ADSSimulator::CreateBannerWindow() {
    // An existing window is kept, so a repeated call adds no second object to the scene.
    if (_bannerWindow) return;
    const float hs = heightScaling();
    auto& object = NewWindowObject("Banner");
    // A strip across the full width at the bottom: with a height factor of 1 on a screen 1920 high
    // it covers 1840 to 1920.
    object.AddComponent<adsview::GUIBox>()->Initialize(platform::GUIContent("Banner"),
                                                       {0, ScreenHeight() - 80 * hs, ScreenWidth(), 80 * hs});
    _bannerWindow = std::make_unique<adsview::Window>(&object);
}

void ADSSimulator::CreateInterstitialWindow() {
    if (_interstitialWindow) return;
    const float ws = widthScaling();
    const float hs = heightScaling();
    auto& object = NewWindowObject("Interstitial");
    object.AddComponent<adsview::GUIBox>()->Initialize(platform::GUIContent(), {0, 0, ScreenWidth(), ScreenHeight()});
    // The close button sits in the top right corner: with factors of 1 on a screen 1080 wide it
    // spans 960 to 1060, leaving a margin of 20.
    object.AddComponent<adsview::GUIButton>()->Initialize(platform::GUIContent("X"),
                                                          {ScreenWidth() - 120 * ws, 20 * hs, 100 * ws, 100 * hs},
                                                          Handler(&ADSSimulator::OnClickInterstitialClose));
    _interstitialWindow = std::make_unique<adsview::Window>(&object);
}

void ADSSimulator::CreateRewardsVideoWindow() {
    if (_rewardsVideoWindow) return;
    const float ws = widthScaling();
    const float hs = heightScaling();
    // The division is done on whole pixels, so a width of 1081 gives 540.
    const auto halfWidth = static_cast<float>(platform::Screen::Width() / 2);
    auto& object = NewWindowObject("RewardsVideo");
    object.AddComponent<adsview::GUIBox>()->Initialize(platform::GUIContent(), {0, 0, ScreenWidth(), ScreenHeight()});
    object.AddComponent<adsview::GUIButton>()->Initialize(platform::GUIContent("X"),
                                                          {ScreenWidth() - 120 * ws, 20 * hs, 100 * ws, 100 * hs},
                                                          Handler(&ADSSimulator::OnClickClosedRewardsVideo));
    // Measured from the middle of the screen: with a factor of 1 and a width of 1080 it spans 465
    // to 715. This button is the one that leads to the reward, while X only closes.
    object.AddComponent<adsview::GUIButton>()->Initialize(platform::GUIContent("Completed"),
                                                          {halfWidth - 75 * ws, 20 * hs, 250 * ws, 100 * hs},
                                                          Handler(&ADSSimulator::OnCompletedRewardsVideo));
    _rewardsVideoWindow = std::make_unique<adsview::Window>(&object);
}

// Switching on also marks the banner as loaded, because LoadBanner skips a kind that is off and a
// simulator built without banners would otherwise have none to show. The two setters below work
// the same way.
void ADSSimulator::useBanner(bool use) {
    _useBanner = use;
    if (use) m_BannerIsLoaded = true;
}

void ADSSimulator::useInterstitial(bool use) {
    _useInterstitial = use;
    if (use) m_InterstitialIsLoaded = true;
}

void ADSSimulator::useRewardedVideo(bool use) {
    _useRewardsVideo = use;
    if (use) m_RewardsVideoIsLoaded = true;
}

void ADSSimulator::LoadBanner() {
    if (!_useBanner) return;
    m_BannerIsLoaded = true;
    platform::log::Info("The Banner ad is Loaded.");
}

// Does nothing while the kind is switched off, and leaves the loaded flag as it was.
void ADSSimulator::LoadInterstitial() {
    if (!_useInterstitial) return;
    m_InterstitialIsLoaded = true;
    platform::log::Info("The Interstitial ad is Loaded.");
}

void ADSSimulator::LoadRewardedVideo() {
    if (!_useRewardsVideo) return;
    m_RewardsVideoIsLoaded = true;
    platform::log::Info("The RewardsVideo ad is Loaded.");
}

// Both parts are needed: the flag says the kind is wanted, the other that an ad has not been used
// up yet.
bool ADSSimulator::IsInterstitialAvailable() { return _useInterstitial && m_InterstitialIsLoaded; }

bool ADSSimulator::IsRewardedideoAvailable() { return _useRewardsVideo && m_RewardsVideoIsLoaded; }

// Showing a banner doesn't use it up, unlike the other two kinds, so it can be hidden and shown
// again without a new load.
bool ADSSimulator::DisplayBanner() {
    if (!m_BannerIsLoaded) return false;
    _bannerWindow->ShowWindow("");
    return true;
}

void ADSSimulator::HideBanner() { _bannerWindow->HideWindow(); }

bool ADSSimulator::ShowInterstitial(const std::string& placementName, Callback onClosed) {
    if (!IsInterstitialAvailable()) return false;
    // Stored before the window opens, so the close button finds the callback of this show and not
    // an earlier one.
    _onClosedInterstitial = std::move(onClosed);
    _interstitialWindow->ShowWindow(placementName);
    // One load allows one show: a second request while the window is open is refused until
    // OnClickInterstitialClose loads again.
    m_InterstitialIsLoaded = false;
    return true;
}

// The window is hidden before the callback runs; hiding it afterwards would also close a window
// that the callback had opened.
void ADSSimulator::OnClickInterstitialClose() {
    _interstitialWindow->HideWindow();
    Call(_onClosedInterstitial);
    LoadInterstitial();
}

bool ADSSimulator::ShowRewardedVideo(const std::string& placementName, Callback onCompleted, Callback onClosed) {
    if (!IsRewardedideoAvailable()) return false;
    _onCompletedRewardsVideo = std::move(onCompleted);
    _onClosedRewardsVideo = std::move(onClosed);
    platform::Time::SetTimeScale(0);
    _rewardsVideoWindow->ShowWindow(placementName);
    m_RewardsVideoIsLoaded = false;
    return true;
}

// Only the completion callback runs here. The close callback stays stored unused until the next
// show replaces it, so one video reports either completion or an early close.
void ADSSimulator::OnCompletedRewardsVideo() {
    _rewardsVideoWindow->HideWindow();
    Call(_onCompletedRewardsVideo);
    LoadRewardedVideo();
}

// The early way out: the completion callback is not called, so no reward is paid, but the next
// video is loaded just the same.
void ADSSimulator::OnClickClosedRewardsVideo() {
    _rewardsVideoWindow->HideWindow();
    Call(_onClosedRewardsVideo);
    LoadRewardedVideo();
}

}  // namespace apps
