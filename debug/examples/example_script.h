#pragma once
// ExampleScript: buttons of a sample screen for ads and analytics, and a scene change by build index.
//   ShowRewardedVideo   a rewarded video for "Coins3X"; its reward writes "OnCompletedRewardedVideo" into the field
//   ShowInterstitial    an interstitial for "OnFinished"
//   ShowBanner, HideBanner
//   SendEvent           a custom analytics event named by the field's text, value 1
//   SendProgressEvent   (in code SendEvent(eventName)) a completed progression event of that name, score 1
//   LoadScene           the scene at that build index (BuildScenes)
//
// Content: {"type": "ExampleScript", "id": "script", "inputField": {"id": "field"}}; a button:
//   "onClick": [{"target": {"id": "script"}, "operation": "SendProgressEvent", "args": ["Examples"]}]
#include <string>

#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/input_field.h"

class ExampleScript : public platform::Component {
public:
    static constexpr const char* kRewardedText = "OnCompletedRewardedVideo";

    static void Reflect(platform::TypeBuilder<ExampleScript>& type);

    void ShowRewardedVideo();
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void SendEvent();
    void SendEvent(std::string eventName);
    void LoadScene(int index);

    platform::Ref<platform::InputField> inputField;

private:
    void OnCompletedRewardedVideo();
};
