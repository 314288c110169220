#pragma once
// FPSDisplay: shows the frame time, smoothed, and the frame rate on the first debug line, in blue on the left:
// "16.7 ms (60 fps)". The average follows the real (unscaled) frame time with weight 0.1 per frame, from 0.
//
//   {"type": "FPSDisplay"}
#include <string>

#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Engine::ScreenDebug {

class FPSDisplay : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<FPSDisplay>& type);

    void Update() override;
    void OnGUI() override;

    // The text the next GUI pass draws.
    std::string Text() const;

private:
    float deltaTime = 0;  // the smoothed frame time, seconds
};

}  // namespace Engine::ScreenDebug
