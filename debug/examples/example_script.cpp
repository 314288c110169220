/*
 * Gives a screen's buttons their operations by forwarding them to the ads manager, the events
 * logger and the engine's scene loading. The input field works both ways: its text names the
 * custom event, and the video's reward overwrites it.
 */
#include "debug/examples/example_script.h"

#include "apps/ads_manager.h"
#include "apps/analytics_enums.h"
#include "apps/events_logger.h"
#include "debug/examples/build_scenes.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

void ExampleScript::Reflect(platform::TypeBuilder<ExampleScript>& type) {
    // SendEvent has two overloads, so each cast picks one, and each is registered under its own
    // name.
    type.Field("inputField", &ExampleScript::inputField)
        .Operation("ShowRewardedVideo", &ExampleScript::ShowRewardedVideo)
        .Operation("ShowInterstitial", &ExampleScript::ShowInterstitial)
        .Operation("ShowBanner", &ExampleScript::ShowBanner)
        .Operation("HideBanner", &ExampleScript::HideBanner)
        .Operation("SendEvent", static_cast<void (ExampleScript::*)()>(&ExampleScript::SendEvent))
        .Operation("SendProgressEvent", static_cast<void (ExampleScript::*)(std::string)>(&ExampleScript::SendEvent))
        .Operation("LoadScene", &ExampleScript::LoadScene);
}

void ExampleScript::ShowRewardedVideo() {
    // The reward may arrive after this component is gone, so the callback holds a reference
    // instead of this and does nothing when Get() returns null.
    const platform::Ref<ExampleScript> self(this);
    apps::ADSManager::ShowRewardedVideo("Coins3X", [self] {
        if (ExampleScript* script = self.Get()) script->OnCompletedRewardedVideo();
    });
}

void ExampleScript::OnCompletedRewardedVideo() { inputField->SetText(kRewardedText); }

void ExampleScript::ShowInterstitial() { apps::ADSManager::ShowInterstitial("OnFinished"); }
void ExampleScript::ShowBanner() { apps::ADSManager::DisplayBanner(); }
void ExampleScript::HideBanner() { apps::ADSManager::HideBanner(); }

void ExampleScript::SendEvent() { apps::EventsLogger::CustomEvent(inputField->text(), 1); }

void ExampleScript::SendEvent(std::string eventName) {
    apps::EventsLogger::ProgressEvent(apps::ProgressionStatus::Complete, eventName, 1);
}

void ExampleScript::LoadScene(int index) {
    // SceneAt throws for an index outside the list, so in that case LoadScene is not called.
    platform::Engine::Current().LoadScene(Examples::BuildScenes::Current().SceneAt(index));
}
