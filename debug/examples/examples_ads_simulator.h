#pragma once
// ExamplesAdsSimulator: lets the sample scene's ads buttons show something while the shipped settings keep ads
// off. At its first frame, when the ads settings (the resource "AppsSettings") do not integrate ads and the ads
// manager has no provider yet, it binds the on-screen simulator for the rest of the run (with the settings'
// key, ad kinds and interstitial interval) and logs that it did. With ads integrated it does nothing.
//
// Content: {"type": "ExamplesAdsSimulator"}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class ExamplesAdsSimulator : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ExamplesAdsSimulator>& type);
    void Start() override;
};

}  // namespace Examples
