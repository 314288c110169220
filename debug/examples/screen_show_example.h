#pragma once
// ScreenShowExample: the game manager's flags as three blue lines on the left of the screen:
// "Level playing: True", "Level lost: False", "Level win: False".
//
// Content: {"type": "ScreenShowExample"}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class ScreenShowExample : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ScreenShowExample>& type);
    void OnGUI() override;
};

}  // namespace Examples
